#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace calcora {

class Log;

// Operator-changeable configuration: assets/settings.json, with the same keys overridable by
// settings.json in the data folder. Missing or unreadable files leave the defaults.
class Settings {
  public:
    void Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
              Log& log);
    void Set(std::string_view key, nlohmann::json value) { values_[std::string(key)] = value; }
    // Merges one settings text over the values so far; `source` names it in the log.
    void MergeText(std::string_view text, const std::string& source, Log& log);

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    bool Has(std::string_view key) const { return values_.contains(std::string(key)); }

  private:
    void Merge(const std::filesystem::path& file, Log& log);
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace calcora
