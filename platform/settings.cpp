#include "platform/settings.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace calcora {

void Settings::Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                    Log& log) {
    if (!assetsDir.empty()) Merge(assetsDir / "settings.json", log);
    if (!dataDir.empty()) Merge(dataDir / "settings.json", log);
}

void Settings::Merge(const std::filesystem::path& file, Log& log) {
    std::ifstream in(file);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log.Warning("Settings file unreadable: " + file.string());
        return;
    }
    for (auto& [key, value] : parsed.items()) values_[key] = value;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    return it->get<int>();
}

}  // namespace calcora
