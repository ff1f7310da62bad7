#pragma once

#include <filesystem>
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
// opens; writes change only memory until Save() commits all changes since the previous save in
// one transaction. Destroying the store does not save.
//
// A file that is not a readable store is renamed aside and the store starts empty. When the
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

    bool Save() override;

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
    OpenResult CheckSchema();
    OpenResult LoadValues();
    OpenResult Fail(int code) const;
    bool Exec(const char* sql);
    Statement Prepare(const char* sql, int* code);
    bool WriteChanges();
    void Forget();
    void MarkChanged(std::string_view key);

    std::filesystem::path file_;
    Log& log_;
    // Declared before the statements so that they are finalized before the connection closes.
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement upsertOne_;
    Statement upsertMany_;
    Statement erase_;
    PrefTable table_;
    std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> changed_;
    bool clearOnSave_ = false;
};

}  // namespace calcora
