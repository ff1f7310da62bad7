#include "app/tool/store_reader.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "platform/sqlite_uri.h"

namespace calcora::tool {
namespace {

// The prefs table's type column, and floats kept as their bit pattern, as the game writes them.
enum StoredType { kStoredInt = 0, kStoredFloat = 1, kStoredText = 2 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string Uri(const std::filesystem::path& file) {
    // A store the game left closed has its write-ahead log folded in and removed: read it as
    // immutable so that SQLite makes no shared-memory file beside it. While the game runs (the
    // log is there) a plain read-only connection sees the log's latest writes.
    std::error_code ec;
    const bool logged = std::filesystem::exists(file.string() + "-wal", ec);
    return SqliteFileUri(file, logged ? "mode=ro" : "mode=ro&immutable=1");
}

}  // namespace

std::optional<std::vector<StoredPref>> ReadStoreReadOnly(const std::filesystem::path& file,
                                                         std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no store at " + file.string();
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(Uri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (opened != SQLITE_OK) {
        error = sqlite3_errstr(opened);
        return std::nullopt;
    }
    sqlite3_stmt* rawRows = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs ORDER BY key", -1,
                           &rawRows, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return std::nullopt;
    }
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> rows(rawRows);
    std::vector<StoredPref> out;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        StoredPref pref{
            std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(row, 0))),
            int32_t{0}};
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        switch (sqlite3_column_int64(row, 1)) {
            case kStoredInt:
                pref.value = static_cast<int32_t>(number);
                break;
            case kStoredFloat:
                pref.value = std::bit_cast<float>(static_cast<uint32_t>(number));
                break;
            case kStoredText: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                pref.value = std::string(text ? text : "",
                                         static_cast<size_t>(sqlite3_column_bytes(row, 2)));
                break;
            }
            default:
                error = "key \"" + pref.key + "\" has an unknown type";
                return std::nullopt;
        }
        out.push_back(std::move(pref));
    }
    if (code != SQLITE_DONE) {
        error = sqlite3_errmsg(db.get());
        return std::nullopt;
    }
    return out;
}

}  // namespace calcora::tool
