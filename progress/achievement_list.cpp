/*
 * Turns the achievement JSON into a vector whose order matches the array. ReadAchievementList
 * checks the outer shape and gives up with an empty list if it is wrong; after that, trouble stays
 * local to one entry or field. An EntryReader per entry copies a field only if its type and range
 * fit, otherwise logging the entry's index and key. Progress and completion are not read here and
 * keep their defaults.
 */
#include "progress/achievement_list.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"

namespace calcora {
namespace {

using nlohmann::json;

class EntryReader {
  public:
    // Keeps references to the entry and the log, so both must outlive the reader.
    EntryReader(const json& entry, size_t index, Log& log)
        : entry_(entry), index_(index), log_(log) {}

    void Int(const char* key, int32_t& out) {
        const json* value = Find(key);
        if (!value) return;
        // The parser stores non-negative integers as unsigned, so -5 takes this branch and 50 the
        // next. Reading a huge unsigned value as int64_t could wrap into range, hence the split.
        // 3000000000 and 12.5 both fail and leave the default.
        if (value->is_number_integer() && !value->is_number_unsigned() &&
            value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX) {
            out = static_cast<int32_t>(value->get<int64_t>());
        } else if (value->is_number_unsigned() && value->get<uint64_t>() <= INT32_MAX) {
            out = static_cast<int32_t>(value->get<uint64_t>());
        } else {
            Bad(key);
        }
    }
    void Float(const char* key, float& out) {
        const json* value = Find(key);
        if (!value) return;
        // Whole numbers are accepted too. The bound comes before the cast because converting a
        // double outside float's range is undefined; 1e39 is refused.
        if (value->is_number() && std::abs(value->get<double>()) <= FLT_MAX) {
            out = static_cast<float>(value->get<double>());
        } else {
            Bad(key);
        }
    }
    void Text(const char* key, std::string& out) {
        const json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            Bad(key);
        }
    }
    void Bool(const char* key, bool& out) {
        const json* value = Find(key);
        if (!value) return;
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            Bad(key);
        }
    }

  private:
    // Null means the key is absent, which the readers accept without logging; only a present but
    // unusable value is reported.
    const json* Find(const char* key) const {
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }
    void Bad(const char* key) {
        log_.Error("Achievement list entry " + std::to_string(index_) + ": \"" + key +
                   "\" has the wrong type");
    }

    const json& entry_;
    size_t index_;
    Log& log_;
};

}  // namespace

std::vector<Achievement> ReadAchievementList(std::string_view text, Log& log) {
    std::vector<Achievement> list;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log.Error("Achievement list unreadable: not a JSON object");
        return list;
    }
    auto entries = parsed.find("achievements");
    if (entries == parsed.end() || !entries->is_array()) {
        log.Error("Achievement list unreadable: no \"achievements\" array");
        return list;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        // Appended before the entry is checked, so a bad one still takes up its position.
        Achievement& a = list.emplace_back();
        if (!entry.is_object()) {
            log.Error("Achievement list entry " + std::to_string(i) + " is not an object");
            continue;
        }
        EntryReader read(entry, i, log);
        read.Text("name", a.name);
        read.Text("description", a.description);
        read.Text("icon", a.icon);
        read.Int("requiredValue", a.requiredValue);
        read.Bool("showProgress", a.showProgress);
        read.Float("expReward", a.expReward);
        read.Int("currencyReward", a.currencyReward);
    }
    return list;
}

}  // namespace calcora
