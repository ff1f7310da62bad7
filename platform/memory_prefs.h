/*
 * Keeps preferences and saved files in memory for the life of the object. The typed getters and
 * setters pass to one PrefTable, while SaveWithFiles and SavedFile use a separate map keyed by
 * file name. The two are independent: DeleteAll empties the table and leaves the files readable.
 */
#pragma once

#include <map>

#include "platform/pref_table.h"
#include "platform/prefs.h"

namespace calcora {

// A preference store with nothing behind it: saving has nowhere to write and always succeeds.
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

    bool SaveWithFiles(std::span<const FileImage> files) override {
        // An image with a name already stored replaces the earlier bytes; stored files not in the
        // list stay.
        for (const FileImage& file : files) files_[file.name] = file.bytes;
        return true;
    }
    std::optional<std::string> SavedFile(std::string_view name) const override {
        const auto it = files_.find(name);
        // A name never saved gives nullopt, which a caller can tell from a saved file with no
        // bytes.
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }

  private:
    PrefTable table_;
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace calcora
