#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/pref_table.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace calcora {

class Log;

// A preference store kept in an SQLite file. Every value is read into memory when the store
// opens; writes change only memory until a save commits all changes since the previous save in
// one transaction, with the save files' new contents when given. Destroying the store does not
// save.
//
// A file that is not a readable store is renamed aside and the store starts empty; a row that
// cannot be read costs its key alone, which is logged. When the
// file cannot be opened at all (no permission, locked by another process...), the store still
// works in memory but Save() fails. Like the rest of the game it is used from one thread.
class SqlitePrefs final : public Prefs {
  public:
    SqlitePrefs(std::filesystem::path file, Log& log);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool HasKey(std::string_view key) const override { return table_.HasKey(key); }
    int32_t GetInt(std::string_view key) const override { return table_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return table_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return table_.GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return table_.GetString(key, fallback);
    }

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool SaveWithFiles(std::span<const FileImage> files) override;
    std::optional<std::string> SavedFile(std::string_view name) const override;
    bool CanSave() const override { return db_ != nullptr; }

  private:
    enum class OpenOutcome { Ready, Unreadable, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    void Open();
    OpenResult TryOpen();
    // Loads the values of a store that cannot be opened for writing; false when even that fails.
    bool ReadOnly();
    OpenResult CheckSchema();
    OpenResult LoadValues();
    // Puts one row in the table; what is wrong with it when it cannot be read.
    const char* LoadRow(sqlite3_stmt* row, std::string_view key);
    OpenResult Fail(int code) const;
    bool Exec(const char* sql);
    Statement Prepare(const char* sql, int* code);
    bool WriteChanges();
    bool WriteFiles(std::span<const FileImage> files);
    void Forget();
    void MarkChanged(std::string_view key);

    std::filesystem::path file_;
    Log& log_;
    // Declared before the statements so that they are finalized before the connection closes.
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement upsertOne_;
    Statement upsertMany_;
    Statement erase_;
    Statement upsertFile_;
    PrefTable table_;
    // The values as the file holds them, to tell a real change from a key set back.
    PrefTable committed_;
    // Keys whose rows could not be read: deleted from the file at the next save.
    std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> badRows_;
    std::map<std::string, std::string, std::less<>> files_;
    std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> changed_;
    bool clearOnSave_ = false;
    bool dropStrayKeys_ = false;
};

}  // namespace calcora
