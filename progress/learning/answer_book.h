#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "progress/learning/answer_record.h"

struct sqlite3;
struct sqlite3_stmt;

namespace calcora {

class Log;

// The learning records: every checked answer, in an SQLite file of its own in the data folder.
// Answers wait in memory (adding one costs a vector append) until Commit writes them all in one
// transaction, which the round does when its result is settled.
//
// A file that is not a readable book, or that a newer version wrote, is set aside and kept, and
// the book starts empty; the game goes on. Records older than kKeptDays are folded into daily
// totals per skill when the book opens and after each commit, so the file stays bounded and the
// totals stay true.
// An empty path keeps the book in memory. A book whose file is not there yet makes it with its
// first commit: a start that answers nothing writes and syncs nothing.
class AnswerBook {
  public:
    static constexpr int64_t kKeptDays = 90;

    AnswerBook(std::filesystem::path file, Log& log, int64_t today);
    // A book only read, as a tool at a computer reads the learner's: nothing is folded, set
    // aside or written. Null (logged) when the file is missing or is no readable book.
    static std::unique_ptr<AnswerBook> OpenToRead(const std::filesystem::path& file, Log& log);
    ~AnswerBook();
    AnswerBook(const AnswerBook&) = delete;
    AnswerBook& operator=(const AnswerBook&) = delete;

    void Add(AnswerRecord record) { pending_.push_back(std::move(record)); }
    // False (logged) when the records could not be written; they stay pending for the next try.
    bool Commit();
    size_t pendingCount() const { return pending_.size(); }

    // Folds the records of the oldest days before `firstKeptDay`, at most `maxDays` of them,
    // into daily totals. A bounded step keeps the cost of a book that missed many folds (a
    // clock moved on, a copied file) off any one frame; a player's day of answers is one step.
    static constexpr int kFoldDaysPerStep = 7;
    bool Fold(int64_t firstKeptDay, int maxDays = kFoldDaysPerStep);

    // Committed records and totals from the given day on.
    std::vector<AnswerRecord> Records(int64_t fromDay) const;
    std::vector<DayTotal> Totals(int64_t fromDay) const;

  private:
    struct Reading {};
    AnswerBook(std::filesystem::path file, Log& log, Reading);
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    void Open();
    bool TryOpen(std::string* reason, bool* unreadable, bool readOnly = false);
    bool Exec(const char* sql) const;

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    bool madeOnCommit_ = false;
    std::vector<AnswerRecord> pending_;
};

}  // namespace calcora
