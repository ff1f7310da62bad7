/*
 * Layers JSON settings over one another and reads them back by type. Load merges the assets file
 * and then the data folder's, each passing through Merge for reading and MergeText for checking. A
 * text that fails as a whole changes nothing, while a bad entry costs only its own key.
 */
#include "platform/settings.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/data_file.h"
#include "platform/log.h"

namespace calcora {

namespace {

// Far above any settings file a person writes; the bounds keep a hostile one from costing the
// start its memory or its stack.
constexpr size_t kMaxSettingsBytes = 256 * 1024;
constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in a JSON text, looked at before it is parsed.
int NestingDepth(std::string_view text) {
    // Brackets inside strings do not count: {"a": [1, "["]} has depth 2.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Integers and unsigned integers are one kind here: JSON does not tell them apart.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number_integer() && b.is_number_integer()) return true;
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// Only integers can fail; floats and other kinds pass.
bool FitsAnInt(const nlohmann::json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and those above the
    // int64_t range would not survive the conversion below.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return true;
}

}  // namespace

void Settings::Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                    Log& log) {
    if (!assetsDir.empty()) Merge(assetsDir / "settings.json", log);
    // Merged second, so its values win over those from assets.
    if (!dataDir.empty()) Merge(dataDir / "settings.json", log);
}

void Settings::Merge(const std::filesystem::path& file, Log& log) {
    const FileRead read = ReadRegularFile(file, kMaxSettingsBytes);
    // A missing file is normal and is not logged.
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Failed) {
        log.Warning("Settings file unreadable: " + file.string());
        return;
    }
    MergeText(read.bytes, file.string(), log);
}

void Settings::MergeText(std::string_view text, const std::string& source, Log& log) {
    // Checked here as well as on reading, since MergeText can be called directly with any text.
    if (text.size() > kMaxSettingsBytes || NestingDepth(text) > kMaxDepth) {
        log.Warning("Settings file unreadable: " + source + " is too large or nests too deeply");
        return;
    }
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log.Warning("Settings file unreadable: " + source);
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        if (!FitsAnInt(value)) {
            log.Warning("Setting \"" + key + "\" in " + source + " is out of range; ignored");
            continue;
        }
        const auto known = values_.find(key);
        // The first value stored for a key fixes its kind: after 5, the text "five" is refused and
        // 5 stays, but another number is accepted. A new key takes any kind.
        if (known != values_.end() && !SameKind(*known, value)) {
            log.Warning("Setting \"" + key + "\" in " + source + " is a " + value.type_name() +
                        " where a " + known->type_name() + " belongs; kept " + known->dump());
            continue;
        }
        values_[key] = value;
    }
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    // No conversion is made: a stored number also yields the fallback.
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(std::string(key));
    // The range is checked again because Set stores values without checking. A value written as
    // 3.0 is a float and gives the fallback.
    if (it == values_.end() || !it->is_number_integer() || !FitsAnInt(*it)) return fallback;
    return it->get<int>();
}

}  // namespace calcora
