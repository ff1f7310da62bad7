#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace calcora {

// One stored preference: exactly one of the three types a key can hold.
using PrefValue = std::variant<int32_t, float, std::string>;

// Hashes keys so that sets and maps of std::string can be searched with a string_view.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The in-memory map behind every preference store. A key holds one value of one type; a typed
// read of a key that holds another type gives that type's default, as for an absent key.
class PrefTable {
  public:
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Replaces whatever the key held, whatever its type.
    void Set(std::string_view key, PrefValue value);
    // False when the key was absent.
    bool Erase(std::string_view key);
    void Clear() { values_.clear(); }

    const PrefValue* Find(std::string_view key) const;

  private:
    std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>> values_;
};

}  // namespace calcora
