#pragma once

#include "platform/pref_table.h"
#include "platform/prefs.h"

namespace calcora {

// A preference store with nothing behind it: Save() has nowhere to write and always succeeds.
class MemoryPrefs final : public Prefs {
  public:
    bool HasKey(std::string_view key) const override { return table_.HasKey(key); }
    int32_t GetInt(std::string_view key) const override { return table_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return table_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return table_.GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return table_.GetString(key, fallback);
    }

    void SetInt(std::string_view key, int32_t value) override { table_.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { table_.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        table_.Set(key, std::string(value));
    }

    void DeleteKey(std::string_view key) override { table_.Erase(key); }
    void DeleteAll() override { table_.Clear(); }

    bool Save() override { return true; }

  private:
    PrefTable table_;
};

}  // namespace calcora
