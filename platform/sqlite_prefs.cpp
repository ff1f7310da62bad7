#include "platform/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"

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

std::string CreateSchemaSql() {
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
           "value NOT NULL) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Picks "<file>.unreadable-<unix time>", with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = ".unreadable-" + std::to_string(now);
    std::filesystem::path candidate = WithSuffix(file, base);
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

// Renames the file aside. Returns its new name, or an empty path and the reason when it could
// not be moved. The connection is closed before this, so SQLite has already folded any
// write-ahead log into the file, or dropped a journal that was not one.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return aside;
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
        Forget();
        std::string error;
        const std::filesystem::path aside = SetAside(file_, error);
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
        log_.Error("Preferences file " + Quoted(file_) + " cannot be opened (" + result.reason +
                   "); changes will not be saved");
    }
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

    // WAL with full syncs: a commit is durable once Save() returns, and a save cut off by a
    // crash is rolled back when the file is next opened.
    Exec("PRAGMA journal_mode = WAL");
    if (!Exec("PRAGMA synchronous = FULL")) return Fail(sqlite3_errcode(db_.get()));

    int prepareCode = SQLITE_OK;
    upsertOne_ = Prepare(UpsertSql(1).c_str(), &prepareCode);
    if (!upsertOne_) return Fail(prepareCode);
    upsertMany_ = Prepare(UpsertSql(kRowsPerInsert).c_str(), &prepareCode);
    if (!upsertMany_) return Fail(prepareCode);
    erase_ = Prepare("DELETE FROM prefs WHERE key = ?1", &prepareCode);
    if (!erase_) return Fail(prepareCode);

    return LoadValues();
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
        // A new or zero-length file.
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
    return {OpenOutcome::Ready, {}};
}

SqlitePrefs::OpenResult SqlitePrefs::LoadValues() {
    int code = SQLITE_OK;
    Statement rows = Prepare("SELECT key, type, value FROM prefs", &code);
    if (!rows) return Fail(code);
    sqlite3_stmt* row = rows.get();
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
            sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            return {OpenOutcome::Unreadable, "malformed row"};
        }
        // The text first, then its length, as SQLite asks.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int valueType = sqlite3_column_type(row, 2);
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        switch (sqlite3_column_int64(row, 1)) {
            case kStoredInt:
                if (valueType != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
                    number > std::numeric_limits<int32_t>::max()) {
                    return {OpenOutcome::Unreadable, "malformed integer"};
                }
                table_.Set(key, static_cast<int32_t>(number));
                break;
            case kStoredFloat:
                if (valueType != SQLITE_INTEGER || number < 0 ||
                    number > std::numeric_limits<uint32_t>::max()) {
                    return {OpenOutcome::Unreadable, "malformed float"};
                }
                table_.Set(key, std::bit_cast<float>(static_cast<uint32_t>(number)));
                break;
            case kStoredText: {
                if (valueType != SQLITE_TEXT) return {OpenOutcome::Unreadable, "malformed text"};
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                const auto length = static_cast<size_t>(sqlite3_column_bytes(row, 2));
                table_.Set(key, std::string(text, length));
                break;
            }
            default:
                return {OpenOutcome::Unreadable, "unknown value type"};
        }
    }
    if (code != SQLITE_DONE) return Fail(code);
    return {OpenOutcome::Ready, {}};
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
    upsertOne_.reset();
    upsertMany_.reset();
    erase_.reset();
    db_.reset();
    table_.Clear();
}

void SqlitePrefs::MarkChanged(std::string_view key) {
    if (!changed_.contains(key)) changed_.emplace(key);
}

void SqlitePrefs::SetInt(std::string_view key, int32_t value) {
    table_.Set(key, value);
    MarkChanged(key);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    table_.Set(key, value);
    MarkChanged(key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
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

bool SqlitePrefs::Save() {
    if (!db_) return false;
    if (changed_.empty() && !clearOnSave_) return true;
    if (!Exec("BEGIN IMMEDIATE") || !WriteChanges() || !Exec("COMMIT")) {
        log_.Error("Preferences could not be saved to " + Quoted(file_) + " (" +
                   sqlite3_errmsg(db_.get()) + ")");
        Exec("ROLLBACK");
        return false;
    }
    changed_.clear();
    clearOnSave_ = false;
    return true;
}

bool SqlitePrefs::WriteChanges() {
    if (clearOnSave_ && !Exec("DELETE FROM prefs")) return false;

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
