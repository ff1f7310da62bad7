/*
 * Reads and changes preferences by string_view key; the typed reads go through Find() and treat an
 * absent key and one of another type alike.
 */
#include "platform/pref_table.h"

namespace calcora {

// The pointer survives later insertions, which do not move an unordered_map's elements, but not
// the erasing of its key.
const PrefValue* PrefTable::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefTable::GetInt(std::string_view key) const {
    const PrefValue* value = Find(key);
    // get_if gives null for another type, so nothing is converted: a stored float 2.5 reads as 0
    // here.
    const int32_t* stored = value ? std::get_if<int32_t>(value) : nullptr;
    return stored ? *stored : 0;
}

float PrefTable::GetFloat(std::string_view key) const {
    const PrefValue* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : 0.0f;
}

std::string PrefTable::GetString(std::string_view key, std::string_view fallback) const {
    const PrefValue* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(fallback);
}

void PrefTable::Set(std::string_view key, PrefValue value) {
    // A std::string key is built only for a new entry; an existing one is found by view.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool PrefTable::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace calcora
