/*
 * Keeps the player's answers in an SQLite database with two tables: single answers for recent
 * days, and totals per day and skill for older ones. Pending records reach the first table through
 * Commit, Fold condenses old days into the second, and Records and Totals read them back. A file
 * that does not exist yet is made only by the first Commit with something to write. When the file
 * cannot be used, the book works on a database in memory. The connection is opened without
 * SQLite's mutex, so two threads must not use it at once.
 */
#include "progress/learning/answer_book.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/data_file.h"
#include "platform/log.h"
#include "progress/learning/median.h"

namespace calcora {

namespace {

// Marks the file as the game's learning records in the SQLite header.
constexpr int kApplicationId = 0x43414C41;  // "CALA"
// A file with a higher number is refused in TryOpen.
constexpr int kSchemaVersion = 1;

// Fold's ON CONFLICT clause depends on the primary key over day and skill. The answers table keeps
// its rowid, by which Records sorts.
constexpr const char* kSchemaSql =
    "CREATE TABLE answers(moment INTEGER NOT NULL, day INTEGER NOT NULL, mode INTEGER NOT NULL, "
    "chapter INTEGER NOT NULL, stage INTEGER NOT NULL, pattern_group INTEGER NOT NULL, "
    "pattern_index INTEGER NOT NULL, skills INTEGER NOT NULL, given TEXT NOT NULL, "
    "correct INTEGER NOT NULL, seconds REAL NOT NULL);"
    "CREATE INDEX answers_day ON answers(day);"
    "CREATE TABLE daily(day INTEGER NOT NULL, skill INTEGER NOT NULL, answers INTEGER NOT NULL, "
    "correct INTEGER NOT NULL, median_seconds REAL NOT NULL, PRIMARY KEY(day, skill)) WITHOUT "
    "ROWID;";

// One order for reading and writing: ReadRecord's columns 0 to 10 and Commit's parameters 1 to 11
// follow this list, so a change here must be made in both.
constexpr const char* kRecordColumns =
    "moment, day, mode, chapter, stage, pattern_group, pattern_index, skills, given, correct, "
    "seconds";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Null when the SQL does not compile, which also happens when a table or column is missing;
// TryOpen uses this to check the columns.
Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// Nothing when the value cannot be read, which differs from a value of 0 that a new file gives.
std::optional<int64_t> PragmaValue(sqlite3* db, const char* pragma) {
    Statement statement = Prepare(db, std::string("PRAGMA ") + pragma);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// What no game wrote: a count below zero or beyond a day's play, more right than answered, a
// time that is no number. Such a row is passed over, so that the figures stay figures.
constexpr int kMostAnswersInADay = 100000;

bool Plausible(const AnswerRecord& r) {
    return std::isfinite(r.seconds) && r.seconds >= 0.0f;
}

bool Plausible(const DayTotal& t) {
    return t.answers >= 0 && t.answers <= kMostAnswersInADay && t.right >= 0 &&
           t.right <= t.answers && std::isfinite(t.medianSeconds) && t.medianSeconds >= 0.0f;
}

AnswerRecord ReadRecord(sqlite3_stmt* row) {
    AnswerRecord r;
    r.moment = sqlite3_column_int64(row, 0);
    r.day = sqlite3_column_int64(row, 1);
    r.mode = sqlite3_column_int(row, 2);
    r.chapter = sqlite3_column_int(row, 3);
    r.stage = sqlite3_column_int(row, 4);
    r.patternGroup = sqlite3_column_int(row, 5);
    r.patternIndex = sqlite3_column_int(row, 6);
    r.skills = static_cast<SkillSet>(sqlite3_column_int(row, 7));
    if (const unsigned char* given = sqlite3_column_text(row, 8)) {
        // Copied at once, because SQLite's pointer lasts only until the next step or reset of the
        // statement.
        r.given = reinterpret_cast<const char*>(given);
    }
    r.right = sqlite3_column_int(row, 9) != 0;
    r.seconds = static_cast<float>(sqlite3_column_double(row, 10));
    return r;
}

// Damage SQLite meets only when it reads the page, so the whole file is checked: a book of at
// most 90 days of answers takes a moment, once a session. Nothing when the file is sound.
std::optional<std::string> Damage(sqlite3* db) {
    // The check gives one row saying "ok", or rows that describe faults; the first of those is
    // enough as a reason.
    Statement check = Prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return std::string(sqlite3_errmsg(db));
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict) return std::string("no verdict");
    const std::string text = reinterpret_cast<const char*>(verdict);
    if (text == "ok") return std::nullopt;
    return text;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The totals of one day's records: one row for all of them and one per skill they exercise.
std::vector<DayTotal> DayTotals(int64_t day, const std::vector<AnswerRecord>& records) {
    // Skill -1 stands for all answers of the day and sorts first. An answer that exercises two
    // skills counts once under -1 and once under each skill, so the skill rows may add up to more
    // than the day's answers.
    std::map<int, std::pair<DayTotal, std::vector<float>>> bySkill;
    auto count = [&](int skill, const AnswerRecord& r) {
        auto& [total, seconds] = bySkill[skill];
        total.day = day;
        total.skill = skill;
        ++total.answers;
        total.right += r.right ? 1 : 0;
        seconds.push_back(r.seconds);
    };
    for (const AnswerRecord& r : records) {
        count(-1, r);
        for (Skill skill : SkillsIn(r.skills)) count(static_cast<int>(skill), r);
    }
    std::vector<DayTotal> totals;
    for (auto& [skill, entry] : bySkill) {
        // A median needs all the values, so the times are collected first and reduced only here.
        entry.first.medianSeconds = Median(entry.second);
        totals.push_back(entry.first);
    }
    return totals;
}

}  // namespace

void AnswerBook::DbCloser::operator()(sqlite3* db) const {
    // If a statement is still open, this form of close waits for it to be finalized before it
    // frees the connection.
    sqlite3_close_v2(db);
}

AnswerBook::AnswerBook(std::filesystem::path file, Log& log, int64_t today)
    : file_(std::move(file)), log_(log) {
    std::error_code ec;
    // A missing file is only noted, so a session without answers leaves nothing on disk. If the
    // check itself fails, `ec` is set and Open goes on to find and log the reason.
    if (!file_.empty() && !std::filesystem::exists(file_, ec) && !ec) {
        madeOnCommit_ = true;
        return;
    }
    Open();
    // The first day kept: with 90 kept days and today as day 1000 this is 911, and days 911 to
    // 1000 are 90 days.
    Fold(today - kKeptDays + 1);
}

// Only stores its arguments; OpenToRead opens the database itself, so that it can return null on
// failure.
AnswerBook::AnswerBook(std::filesystem::path file, Log& log, Reading)
    : file_(std::move(file)), log_(log) {}

std::unique_ptr<AnswerBook> AnswerBook::OpenToRead(const std::filesystem::path& file, Log& log) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log.Error("Answer records " + Quoted(file) + " are not there");
        return nullptr;
    }
    std::unique_ptr<AnswerBook> book(new AnswerBook(file, log, Reading{}));
    std::string reason;
    bool unreadable = false;
    // Opened read-only, so a file that cannot be read is neither moved aside nor replaced here,
    // unlike in Open.
    if (!book->TryOpen(&reason, &unreadable, true)) {
        log.Error("Answer records " + Quoted(file) + " cannot be read (" + reason + ")");
        return nullptr;
    }
    return book;
}

AnswerBook::~AnswerBook() = default;

// Tries in turn the file itself, a new file after moving an unreadable one aside, and a database
// in memory.
void AnswerBook::Open() {
    if (file_.empty()) {
        std::string reason;
        bool unreadable = false;
        TryOpen(&reason, &unreadable);
        return;
    }
    std::error_code ec;
    // The error is not looked at: if the folder cannot be made, opening the file fails next and
    // gives the reason.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string reason;
    bool unreadable = false;
    if (TryOpen(&reason, &unreadable)) return;
    // The connection must be closed before the file is moved, as some platforms refuse to rename
    // an open file.
    db_.reset();
    // Other failures, such as a file that may not be opened, say nothing about its content, so it
    // stays where it is.
    if (unreadable) {
        std::string error;
        const std::filesystem::path aside = SetFileAside(file_, "unreadable", &error);
        if (!aside.empty()) {
            log_.Warning("Answer records " + Quoted(file_) + " cannot be read (" + reason +
                         "); moved them to " + Quoted(aside) + " and started a new book");
            if (TryOpen(&reason, &unreadable)) return;
            db_.reset();
        } else {
            reason += "; cannot be moved aside: " + error;
        }
    }
    // The game goes on: this session's answers are kept in memory only.
    log_.Error("Answer records " + Quoted(file_) + " cannot be opened (" + reason +
               "); answers are not kept after the game closes");
    // TryOpen takes an empty name as a database in memory, so the name is put away for the call
    // and restored after it.
    const std::filesystem::path file = std::exchange(file_, {});
    TryOpen(&reason, &unreadable);
    file_ = file;
}

// On false, `reason` says why, and `unreadable` tells whether the content is at fault and the file
// may be moved aside. The caller resets db_, which may still hold a connection.
bool AnswerBook::TryOpen(std::string* reason, bool* unreadable, bool readOnly) {
    *unreadable = false;
    sqlite3* raw = nullptr;
    const std::string name = file_.empty() ? std::string(":memory:") : file_.string();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the code is checked, because SQLite usually hands out a connection even
    // when opening fails, and that one must be closed too.
    db_.reset(raw);
    if (code != SQLITE_OK) {
        *reason = sqlite3_errstr(code);
        return false;
    }
    // Waits up to 2 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_.get(), 2000);
    // SQLite does not read the file on opening, so these queries are the first to notice that it
    // is no database.
    const auto id = PragmaValue(db_.get(), "application_id");
    const auto version = PragmaValue(db_.get(), "user_version");
    const auto tables = [&]() -> std::optional<int64_t> {
        Statement count = Prepare(db_.get(), "SELECT count(*) FROM sqlite_master");
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return std::nullopt;
        return sqlite3_column_int64(count.get(), 0);
    }();
    if (!id || !version || !tables) {
        *unreadable = true;
        *reason = sqlite3_errmsg(db_.get());
        return false;
    }
    if (const auto damage = Damage(db_.get())) {
        *unreadable = true;
        *reason = *damage;
        return false;
    }
    // No id, no version and no tables means an empty database, which is made into a book here.
    // Opened read-only it cannot be, and falls to the next branch as not the game's.
    if (*id == 0 && *version == 0 && *tables == 0 && !readOnly) {
        // Made in write-ahead mode at once: one commit instead of a journaled one and another
        // to change modes. The switch writes the header of a file with nothing in it yet; its
        // journal is kept in memory, which spares three syncs of a journal file.
        if (!file_.empty()) {
            Exec("PRAGMA journal_mode = MEMORY; PRAGMA journal_mode = WAL");
            Exec("PRAGMA synchronous = NORMAL");
        }
        // Tables, id and version are set in one transaction. If it is cut short the file stays
        // empty, and the next opening starts over instead of meeting tables without an id.
        const std::string create = std::string("BEGIN;") + kSchemaSql +
                                   "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                   "; COMMIT;";
        if (!Exec(create.c_str())) {
            *reason = sqlite3_errmsg(db_.get());
            return false;
        }
    } else if (*id != kApplicationId) {
        *unreadable = true;
        *reason = "not the game's answer records";
        return false;
    } else if (*version > kSchemaVersion) {
        *unreadable = true;
        *reason = "written by a newer version (" + std::to_string(*version) + ")";
        return false;
    }
    // Tables of the right names but not of the right columns are as unreadable as none.
    if (!Prepare(db_.get(), std::string("SELECT ") + kRecordColumns + " FROM answers") ||
        !Prepare(db_.get(), "SELECT day, skill, answers, correct, median_seconds FROM daily")) {
        *unreadable = true;
        *reason = sqlite3_errmsg(db_.get());
        return false;
    }
    if (!file_.empty() && !readOnly) {
        Exec("PRAGMA journal_mode = WAL");
        // The write-ahead mode is stored in the file, but this setting belongs to the connection
        // and has to be made at each opening.
        Exec("PRAGMA synchronous = NORMAL");
    }
    return true;
}

bool AnswerBook::Exec(const char* sql) const {
    char* error = nullptr;
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        log_.Error(std::string("Answer records: ") + (error ? error : sqlite3_errstr(code)));
        // SQLite allocates the message, so it is released here, after the log line has copied it.
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool AnswerBook::Commit() {
    // Returns before Open, so a commit with nothing to write creates no file.
    if (pending_.empty()) return true;
    // The flag is cleared as it is read, so the delayed opening is tried once.
    if (std::exchange(madeOnCommit_, false)) Open();
    if (!db_) return false;
    Statement insert = Prepare(db_.get(), std::string("INSERT INTO answers(") + kRecordColumns +
                                              ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Prepared before the transaction begins, so this return leaves none open. IMMEDIATE takes the
    // write lock now, so that waiting for another writer happens here and not halfway through the
    // rows.
    if (!insert || !Exec("BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* s = insert.get();
    for (const AnswerRecord& r : pending_) {
        sqlite3_bind_int64(s, 1, r.moment);
        sqlite3_bind_int64(s, 2, r.day);
        sqlite3_bind_int(s, 3, r.mode);
        sqlite3_bind_int(s, 4, r.chapter);
        sqlite3_bind_int(s, 5, r.stage);
        sqlite3_bind_int(s, 6, r.patternGroup);
        sqlite3_bind_int(s, 7, r.patternIndex);
        sqlite3_bind_int(s, 8, r.skills);
        // SQLITE_STATIC makes no copy; the text belongs to the record in pending_, which stays
        // unchanged until the step below has run.
        sqlite3_bind_text64(s, 9, r.given.data(), r.given.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(s, 10, r.right ? 1 : 0);
        sqlite3_bind_double(s, 11, r.seconds);
        const int code = sqlite3_step(s);
        // Reset in either case: the statement is ready for the next record, and after a failure it
        // is not left active during the rollback.
        sqlite3_reset(s);
        if (code != SQLITE_DONE) {
            log_.Error(std::string("Answer records could not be written: ") +
                       sqlite3_errmsg(db_.get()));
            Exec("ROLLBACK");
            return false;
        }
    }
    if (!Exec("COMMIT")) {
        // A COMMIT that fails, for example because the database is busy, can leave the transaction
        // open, and the next BEGIN would then fail.
        Exec("ROLLBACK");
        return false;
    }
    // Emptied only after the commit. Each failure above keeps the records, and as the rollback
    // stored none of them, the next Commit can write them all without doubles.
    pending_.clear();
    return true;
}

bool AnswerBook::Fold(int64_t firstKeptDay, int maxDays) {
    // Also the case while the file has not been made yet.
    if (!db_) return false;
    // The last day of this step: the maxDays-th oldest day to fold.
    Statement last =
        Prepare(db_.get(),
                "SELECT max(day) FROM (SELECT DISTINCT day FROM answers WHERE day < ?1 "
                "ORDER BY day LIMIT ?2)");
    if (!last) return false;
    sqlite3_bind_int64(last.get(), 1, firstKeptDay);
    sqlite3_bind_int(last.get(), 2, maxDays);
    // max() over no rows still gives one row, holding NULL: there is no day to fold, which counts
    // as success.
    if (sqlite3_step(last.get()) != SQLITE_ROW ||
        sqlite3_column_type(last.get(), 0) == SQLITE_NULL) {
        return true;
    }
    // An exclusive limit, like firstKeptDay. With answers on days 3, 5 and 9, firstKeptDay 8 and
    // maxDays 1, the last day is 3 and the limit 4; with maxDays 2 it is 6.
    const int64_t foldTo = sqlite3_column_int64(last.get(), 0) + 1;
    last.reset();
    Statement old = Prepare(db_.get(), std::string("SELECT ") + kRecordColumns +
                                           " FROM answers WHERE day < ?1 ORDER BY day");
    if (!old) return false;
    sqlite3_bind_int64(old.get(), 1, foldTo);
    std::map<int64_t, std::vector<AnswerRecord>> byDay;
    while (sqlite3_step(old.get()) == SQLITE_ROW) {
        AnswerRecord r = ReadRecord(old.get());
        // A row past reading is dropped with the rest of its day's records.
        if (Plausible(r)) byDay[r.day].push_back(std::move(r));
    }
    // The read is finished before the write transaction begins.
    old.reset();
    if (byDay.empty()) return true;

    // A day folded before (a clock set back) keeps its totals: the counts add up and the
    // median is weighed by the answers on each side.
    Statement merge =
        Prepare(db_.get(),
                "INSERT INTO daily(day, skill, answers, correct, median_seconds) VALUES(?1, ?2, "
                "?3, ?4, ?5) "
                "ON CONFLICT(day, skill) DO UPDATE SET "
                "median_seconds = (median_seconds * answers + excluded.median_seconds * "
                "excluded.answers) / (answers + excluded.answers), "
                "answers = answers + excluded.answers, correct = correct + excluded.correct");
    Statement erase = Prepare(db_.get(), "DELETE FROM answers WHERE day < ?1");
    // Totals and deletion share one transaction. Were they apart, a stop between them would either
    // lose the answers or count them again at the next fold.
    if (!merge || !erase || !Exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [day, records] : byDay) {
        for (const DayTotal& t : DayTotals(day, records)) {
            sqlite3_bind_int64(merge.get(), 1, t.day);
            sqlite3_bind_int(merge.get(), 2, t.skill);
            sqlite3_bind_int(merge.get(), 3, t.answers);
            sqlite3_bind_int(merge.get(), 4, t.right);
            sqlite3_bind_double(merge.get(), 5, t.medianSeconds);
            // Inserts the total or merges it with the row already there. A stored median of 4
            // seconds over 3 answers and a new one of 8 over 1 give (12 + 8) / 4 = 5. The
            // right-hand sides use the row's old values, so the order of the assignments does not
            // matter.
            const int code = sqlite3_step(merge.get());
            sqlite3_reset(merge.get());
            if (code != SQLITE_DONE) {
                Exec("ROLLBACK");
                return false;
            }
        }
    }
    // The same limit as in the query that read the records, so the days just totalled are the ones
    // removed and later days stay.
    sqlite3_bind_int64(erase.get(), 1, foldTo);
    if (sqlite3_step(erase.get()) != SQLITE_DONE || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    log_.Info("Answer records: folded " + std::to_string(byDay.size()) + " days into daily totals");
    return true;
}

// Returns the stored answers from `fromDay` on in the order they were inserted. Records still
// pending are not among them, and an empty list can also mean that no database is open.
std::vector<AnswerRecord> AnswerBook::Records(int64_t fromDay) const {
    std::vector<AnswerRecord> records;
    if (!db_) return records;
    Statement select = Prepare(db_.get(), std::string("SELECT ") + kRecordColumns +
                                              " FROM answers WHERE day >= ?1 ORDER BY rowid");
    if (!select) return records;
    sqlite3_bind_int64(select.get(), 1, fromDay);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        AnswerRecord r = ReadRecord(select.get());
        if (Plausible(r)) records.push_back(std::move(r));
    }
    return records;
}

// Covers folded days only; answers of days not yet folded must be taken from Records. Within a day
// the row for all answers, skill -1, comes first.
std::vector<DayTotal> AnswerBook::Totals(int64_t fromDay) const {
    std::vector<DayTotal> totals;
    if (!db_) return totals;
    Statement select = Prepare(db_.get(),
                               "SELECT day, skill, answers, correct, median_seconds FROM daily "
                               "WHERE day >= ?1 ORDER BY day, skill");
    if (!select) return totals;
    sqlite3_bind_int64(select.get(), 1, fromDay);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        DayTotal t;
        t.day = sqlite3_column_int64(select.get(), 0);
        t.skill = sqlite3_column_int(select.get(), 1);
        t.answers = sqlite3_column_int(select.get(), 2);
        t.right = sqlite3_column_int(select.get(), 3);
        t.medianSeconds = static_cast<float>(sqlite3_column_double(select.get(), 4));
        // Checked again on reading, because the file may have been changed outside the game.
        if (Plausible(t)) totals.push_back(t);
    }
    return totals;
}

}  // namespace calcora
