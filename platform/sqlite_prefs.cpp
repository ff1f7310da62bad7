#include "platform/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/data_file.h"
#include "platform/log.h"
#include "platform/sqlite_uri.h"

namespace calcora {

namespace {

// Marks the file as ours in the SQLite header, so that another program's database is never
// mistaken for a store that merely lacks keys.
constexpr int kApplicationId = 0x43414C43;  // "CALC"
constexpr int kSchemaVersion = 1;

// Rows per INSERT statement when saving: one statement step per row costs more than the row.
constexpr int kRowsPerInsert = 64;

// The type column of the prefs table. Floats are kept as their IEEE-754 bit pattern: SQLite
// turns a NaN REAL into NULL, and the bits give an exact round trip of every float.
enum StoredType { kStoredInt = 0, kStoredFloat = 1, kStoredText = 2 };

// The latest committed content of each save file, kept in the same transaction as the keys.
constexpr const char* kFilesTableSql =
    "CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY NOT NULL, content BLOB NOT NULL) "
    "WITHOUT ROWID";

std::string CreateSchemaSql() {
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
           "value NOT NULL) WITHOUT ROWID;" +
           std::string(kFilesTableSql) +
           "; PRAGMA application_id = " + std::to_string(kApplicationId) +
           "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the bytes outlive the step, which happens before the caller's data changes.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds one (key, type, value) row at parameters first, first + 1 and first + 2.
void BindRow(sqlite3_stmt* statement, int first, std::string_view key, const PrefValue& value) {
    BindText(statement, first, key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(statement, first + 1, kStoredInt);
        sqlite3_bind_int64(statement, first + 2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, first + 1, kStoredFloat);
        sqlite3_bind_int64(statement, first + 2, std::bit_cast<uint32_t>(*real));
    } else {
        sqlite3_bind_int(statement, first + 1, kStoredText);
        BindText(statement, first + 2, std::get<std::string>(value));
    }
}

template <typename Bind>
bool Step(sqlite3_stmt* statement, Bind bind) {
    bind(statement);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

std::string UpsertSql(int rows) {
    std::string sql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)";
    for (int row = 1; row < rows; ++row) sql += ", (?, ?, ?)";
    return sql;
}

// Floats bit for bit, as the file keeps them.
bool SameValue(const PrefValue* a, const PrefValue* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->index() != b->index()) return false;
    if (const auto* x = std::get_if<float>(a)) {
        return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(*b));
    }
    return *a == *b;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefs::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    Open();
}

SqlitePrefs::~SqlitePrefs() = default;

void SqlitePrefs::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    OpenResult result = TryOpen();
    if (result.outcome == OpenOutcome::Unreadable) {
        // Closing first lets SQLite fold any write-ahead log into the file, or drop a journal
        // that was not one, before the file moves.
        Forget();
        std::string error;
        const std::filesystem::path aside = SetFileAside(file_, "unreadable", &error);
        if (aside.empty()) {
            log_.Error("Preferences file " + Quoted(file_) + " is not a readable store (" +
                       result.reason + ") and cannot be moved aside (" + error +
                       "); changes will not be saved");
            return;
        }
        log_.Warning("Preferences file " + Quoted(file_) + " is not a readable store (" +
                     result.reason + "); moved it to " + Quoted(aside) + " and started empty");
        result = TryOpen();
    }
    if (result.outcome != OpenOutcome::Ready) {
        Forget();
        // A folder that cannot be written to still holds the player's progress: play with it.
        const bool readOnly = ReadOnly();
        log_.Error("Preferences file " + Quoted(file_) + " cannot be opened for writing (" +
                   result.reason + ")" + (readOnly ? "; read it as it is" : "") +
                   "; changes will not be saved");
    }
}

bool SqlitePrefs::ReadOnly() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return false;
    // Immutable: no lock, no shared-memory file, nothing written beside it.
    const std::string uri = SqliteFileUri(file_, "immutable=1");
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(
        uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    const bool read = code == SQLITE_OK && LoadValues().outcome == OpenOutcome::Ready;
    db_.reset();
    changed_.clear();
    dropStrayKeys_ = false;
    if (!read) table_.Clear();
    return read;
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen() {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file_.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite hands out a connection even when opening fails; it must be closed all the same.
    db_.reset(raw);
    if (code != SQLITE_OK) return Fail(code);
    // Another copy of the game may be in the middle of a save.
    sqlite3_busy_timeout(db_.get(), 2000);

    OpenResult result = CheckSchema();
    if (result.outcome != OpenOutcome::Ready) return result;

    // A table of the right name but not of the right columns fails here: as unreadable as
    // no table at all.
    int prepareCode = SQLITE_OK;
    auto unusable = [&] { return OpenResult{OpenOutcome::Unreadable, sqlite3_errmsg(db_.get())}; };
    upsertOne_ = Prepare(UpsertSql(1).c_str(), &prepareCode);
    if (!upsertOne_) return unusable();
    upsertMany_ = Prepare(UpsertSql(kRowsPerInsert).c_str(), &prepareCode);
    if (!upsertMany_) return unusable();
    erase_ = Prepare("DELETE FROM prefs WHERE key = ?1", &prepareCode);
    if (!erase_) return unusable();

    // Only a store found good is changed at all. WAL with full syncs: a commit is durable once
    // Save() returns, and a save cut off by a crash is rolled back when the file is next opened.
    Exec("PRAGMA journal_mode = WAL");
    if (!Exec("PRAGMA synchronous = FULL")) return Fail(sqlite3_errcode(db_.get()));
    // Stores written before the save files were kept in them lack the files table; it is
    // added only to a store found good, so that one set aside stays as it was found.
    if (!Exec(kFilesTableSql)) return Fail(sqlite3_errcode(db_.get()));
    upsertFile_ =
        Prepare("INSERT OR REPLACE INTO files(name, content) VALUES(?1, ?2)", &prepareCode);
    if (!upsertFile_) return unusable();

    result = LoadValues();
    if (result.outcome == OpenOutcome::Ready) committed_ = table_;
    return result;
}

SqlitePrefs::OpenResult SqlitePrefs::CheckSchema() {
    int code = SQLITE_OK;
    Statement header = Prepare(
        "SELECT (SELECT application_id FROM pragma_application_id), "
        "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)",
        &code);
    if (!header) return Fail(code);
    code = sqlite3_step(header.get());
    if (code != SQLITE_ROW) return Fail(code);
    const int applicationId = sqlite3_column_int(header.get(), 0);
    const int version = sqlite3_column_int(header.get(), 1);
    const int objects = sqlite3_column_int(header.get(), 2);
    header.reset();

    if (applicationId == 0 && version == 0 && objects == 0) {
        // A new or zero-length file. In write-ahead mode before its first table, so that it is
        // made in one synced commit rather than a journaled one and a second to change modes.
        // The switch writes the file's header alone, with nothing in the file to lose: kept in
        // memory rather than in a journal file it costs one sync of the file instead of four.
        Exec("PRAGMA journal_mode = MEMORY; PRAGMA journal_mode = WAL");
        if (!Exec("BEGIN IMMEDIATE")) return Fail(sqlite3_errcode(db_.get()));
        if (!Exec(CreateSchemaSql().c_str()) || !Exec("COMMIT")) {
            const int failure = sqlite3_errcode(db_.get());
            Exec("ROLLBACK");
            return Fail(failure);
        }
        return {OpenOutcome::Ready, {}};
    }
    if (applicationId != kApplicationId) {
        return {OpenOutcome::Unreadable, "not a preferences database"};
    }
    if (version != kSchemaVersion) {
        return {OpenOutcome::Unreadable, "unknown format version " + std::to_string(version)};
    }

    Statement check = Prepare("PRAGMA integrity_check", &code);
    if (!check) return Fail(code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        return {OpenOutcome::Unreadable,
                "integrity check failed: " + std::string(verdict ? verdict : "")};
    }
    check.reset();

    Statement tables = Prepare(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &code);
    if (!tables) return Fail(code);
    code = sqlite3_step(tables.get());
    if (code != SQLITE_ROW) return Fail(code);
    if (sqlite3_column_int(tables.get(), 0) == 0) {
        return {OpenOutcome::Unreadable, "holds no preferences table"};
    }
    return {OpenOutcome::Ready, {}};
}

SqlitePrefs::OpenResult SqlitePrefs::LoadValues() {
    int code = SQLITE_OK;
    Statement rows = Prepare("SELECT key, type, value FROM prefs", &code);
    if (!rows) return Fail(code);
    sqlite3_stmt* row = rows.get();
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            dropStrayKeys_ = true;
            log_.Warning("Preferences file " + Quoted(file_) +
                         ": dropped a row whose key is not a text");
            continue;
        }
        // The text first, then its length, as SQLite asks.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const char* problem = LoadRow(row, key);
        if (problem != nullptr) {
            // One bad row costs its key alone; the next save deletes it from the file.
            MarkChanged(key);
            badRows_.emplace(key);
            log_.Warning("Preferences file " + Quoted(file_) + ": dropped key \"" +
                         std::string(key) + "\" (" + problem + ")");
        }
    }
    if (code != SQLITE_DONE) return Fail(code);
    rows.reset();

    // A store opened read-only may come from before the files were kept in it.
    Statement files = Prepare("SELECT name, content FROM files", &code);
    if (!files) return {OpenOutcome::Ready, {}};
    while ((code = sqlite3_step(files.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(files.get(), 0));
        const auto nameLength = static_cast<size_t>(sqlite3_column_bytes(files.get(), 0));
        const auto* content = static_cast<const char*>(sqlite3_column_blob(files.get(), 1));
        const auto length = static_cast<size_t>(sqlite3_column_bytes(files.get(), 1));
        if (name == nullptr) continue;
        files_[std::string(name, nameLength)] =
            content ? std::string(content, length) : std::string();
    }
    if (code != SQLITE_DONE) return Fail(code);
    return {OpenOutcome::Ready, {}};
}

const char* SqlitePrefs::LoadRow(sqlite3_stmt* row, std::string_view key) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return "the type is not a number";
    const int valueType = sqlite3_column_type(row, 2);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kStoredInt:
            if (valueType != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max()) {
                return "not a 32-bit integer";
            }
            table_.Set(key, static_cast<int32_t>(number));
            return nullptr;
        case kStoredFloat:
            if (valueType != SQLITE_INTEGER || number < 0 ||
                number > std::numeric_limits<uint32_t>::max()) {
                return "not a 32-bit float";
            }
            table_.Set(key, std::bit_cast<float>(static_cast<uint32_t>(number)));
            return nullptr;
        case kStoredText: {
            if (valueType != SQLITE_TEXT) return "not a text";
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const auto length = static_cast<size_t>(sqlite3_column_bytes(row, 2));
            table_.Set(key, std::string(text, length));
            return nullptr;
        }
        default:
            return "an unknown value type";
    }
}

SqlitePrefs::OpenResult SqlitePrefs::Fail(int code) const {
    const int primary = code & 0xff;
    const OpenOutcome outcome = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
                                    ? OpenOutcome::Unreadable
                                    : OpenOutcome::Failed;
    std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    return {outcome, std::move(reason)};
}

bool SqlitePrefs::Exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqlitePrefs::Statement SqlitePrefs::Prepare(const char* sql, int* code) {
    sqlite3_stmt* raw = nullptr;
    *code = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    return Statement(raw);
}

void SqlitePrefs::Forget() {
    upsertFile_.reset();
    upsertOne_.reset();
    upsertMany_.reset();
    erase_.reset();
    db_.reset();
    table_.Clear();
    files_.clear();
    changed_.clear();
    badRows_.clear();
    committed_.Clear();
    dropStrayKeys_ = false;
}

void SqlitePrefs::MarkChanged(std::string_view key) {
    if (!changed_.contains(key)) changed_.emplace(key);
}

void SqlitePrefs::SetInt(std::string_view key, int32_t value) {
    const PrefValue* old = table_.Find(key);
    if (const auto* same = old ? std::get_if<int32_t>(old) : nullptr; same && *same == value)
        return;
    table_.Set(key, value);
    MarkChanged(key);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    // Bit for bit: -0 is not 0 and a NaN is itself, as the file keeps them.
    const PrefValue* old = table_.Find(key);
    if (const auto* same = old ? std::get_if<float>(old) : nullptr;
        same && std::bit_cast<uint32_t>(*same) == std::bit_cast<uint32_t>(value)) {
        return;
    }
    table_.Set(key, value);
    MarkChanged(key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    const PrefValue* old = table_.Find(key);
    if (const auto* same = old ? std::get_if<std::string>(old) : nullptr; same && *same == value) {
        return;
    }
    table_.Set(key, std::string(value));
    MarkChanged(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    if (table_.Erase(key)) MarkChanged(key);
}

void SqlitePrefs::DeleteAll() {
    table_.Clear();
    changed_.clear();
    clearOnSave_ = true;
}

std::optional<std::string> SqlitePrefs::SavedFile(std::string_view name) const {
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePrefs::SaveWithFiles(std::span<const FileImage> files) {
    if (!db_) return false;
    // A key set and set back, or deleted and set again, between two saves is no change: a start
    // that changed nothing writes nothing.
    if (!clearOnSave_) {
        std::erase_if(changed_, [&](const std::string& key) {
            return !badRows_.contains(key) && SameValue(table_.Find(key), committed_.Find(key));
        });
    }
    if (changed_.empty() && !clearOnSave_ && !dropStrayKeys_ && files.empty()) return true;
    if (!Exec("BEGIN IMMEDIATE") || !WriteChanges() || !WriteFiles(files) || !Exec("COMMIT")) {
        log_.Error("Preferences could not be saved to " + Quoted(file_) + " (" +
                   sqlite3_errmsg(db_.get()) + ")");
        Exec("ROLLBACK");
        return false;
    }
    if (clearOnSave_) committed_.Clear();
    for (const std::string& key : changed_) {
        if (const PrefValue* value = table_.Find(key)) {
            committed_.Set(key, *value);
        } else {
            committed_.Erase(key);
        }
    }
    changed_.clear();
    badRows_.clear();
    clearOnSave_ = false;
    dropStrayKeys_ = false;
    for (const FileImage& file : files) files_[file.name] = file.bytes;
    return true;
}

bool SqlitePrefs::WriteFiles(std::span<const FileImage> files) {
    for (const FileImage& file : files) {
        const bool stepped = Step(upsertFile_.get(), [&](sqlite3_stmt* s) {
            BindText(s, 1, file.name);
            sqlite3_bind_blob64(s, 2, file.bytes.data(), file.bytes.size(), SQLITE_STATIC);
        });
        if (!stepped) return false;
    }
    return true;
}

bool SqlitePrefs::WriteChanges() {
    if (clearOnSave_ && !Exec("DELETE FROM prefs")) return false;
    if (dropStrayKeys_ && !Exec("DELETE FROM prefs WHERE typeof(key) <> 'text'")) return false;

    std::vector<std::pair<std::string_view, const PrefValue*>> upserts;
    upserts.reserve(changed_.size());
    for (const std::string& key : changed_) {
        const PrefValue* value = table_.Find(key);
        if (value == nullptr) {
            if (!Step(erase_.get(), [&](sqlite3_stmt* s) { BindText(s, 1, key); })) return false;
        } else {
            upserts.emplace_back(key, value);
        }
    }
    // In key order, SQLite appends to its B-tree pages instead of splitting them at random.
    std::sort(upserts.begin(), upserts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    size_t next = 0;
    for (; next + kRowsPerInsert <= upserts.size(); next += kRowsPerInsert) {
        const bool stepped = Step(upsertMany_.get(), [&](sqlite3_stmt* s) {
            for (int row = 0; row < kRowsPerInsert; ++row) {
                BindRow(s, row * 3 + 1, upserts[next + row].first, *upserts[next + row].second);
            }
        });
        if (!stepped) return false;
    }
    for (; next < upserts.size(); ++next) {
        const bool stepped = Step(upsertOne_.get(), [&](sqlite3_stmt* s) {
            BindRow(s, 1, upserts[next].first, *upserts[next].second);
        });
        if (!stepped) return false;
    }
    return true;
}

std::unique_ptr<Prefs> OpenSqlitePrefs(const std::filesystem::path& file, Log& log) {
    return std::make_unique<SqlitePrefs>(file, log);
}

}  // namespace calcora
