#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calcora {

class Log;

// The new content of one file of the data folder, committed together with the keys.
struct FileImage {
    std::string name;
    std::string bytes;
};

// The persistent key-value preference store. Each key holds one value of one type: a 32-bit
// integer, a 32-bit float or a text. Reading an absent key (or a key of another type) gives
// 0, 0.0 or the empty text. Writes stay in memory until Save().
class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far persistent, all of them or none. False when that failed.
    bool Save() { return SaveWithFiles({}); }
    // The same, and in the same step keeps the given contents as the files' latest: a file
    // that a crash left older than the store is brought up to it from there (SavedFile). The
    // caller writes the files themselves once this has returned true.
    virtual bool SaveWithFiles(std::span<const FileImage> files) = 0;
    // False when nothing will ever be saved (a store that could not be opened for writing).
    virtual bool CanSave() const { return true; }
    // The content last committed for a file; nothing when none was.
    virtual std::optional<std::string> SavedFile(std::string_view name) const = 0;
};

// A store that lives only as long as the object: for tests and for a World without a data folder.
std::unique_ptr<Prefs> MakeMemoryPrefs();

// A store in an SQLite file. A file that is not a readable store is renamed aside (never deleted),
// the rename is logged, and the store starts empty.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::filesystem::path& file, Log& log);

}  // namespace calcora
