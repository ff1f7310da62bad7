// The learning records on disk: committed as a whole, a damaged file set aside and kept, old
// days folded into totals that keep their counts.
#include "progress/learning/answer_book.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "progress/learning/learning_figures.h"
#include "support/answer_fixture.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using test_support::ScratchDir;
// Days are plain whole numbers, and a moment is the day times 86400 seconds plus the seconds into
// that day. Every test passes its own today, so no result depends on the machine's clock.
constexpr int64_t kToday = 20500;

// One answer of a known day, skill, result and time.
constexpr auto Answer = &test_support::KnownAnswers::Record;

// Finds the files a book has moved out of its way, by the mark in their names. A directory is
// listed in no fixed order, so callers check that there is exactly one before they use the first.
std::vector<std::filesystem::path> SetAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Counts the rows with SQLite directly, because opening the file as an AnswerBook could itself
// move or fold it. The answer is -1 when the file can't be opened or has no answers table, which
// keeps that apart from an empty table's 0.
int AnswerBookRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM answers", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        rows = sqlite3_column_int(count, 0);
    }
    // The statement has to be finalized before the close, since SQLite refuses to close a
    // connection that still has one. Finalizing a null statement does nothing, so the failed path
    // may come here too.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// The order of the members matters: file is built from dir, so dir must be declared first. The
// test framework makes a new fixture for each test, so each begins with its own directory and log.
class AnswerBookTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::filesystem::path file = dir.path() / "answers.db";
    Log log = QuietLog();
    // Static because it runs while the fixture is still being built, as the initializer of log.
    static Log QuietLog() {
        Log quiet;
        quiet.SetEchoToStderr(false);
        quiet.SetCapture(true);
        return quiet;
    }
};

TEST_F(AnswerBookTest, AnswersLandOnDiskOnlyWhenCommittedAndComeBackWhole) {
    {
        AnswerBook book(file, log, kToday);
        book.Add(Answer(kToday, Skill::Fractions, true, 4.5f));
        book.Add(Answer(kToday, Skill::Fractions, false, 9.25f));
        // A second book on the same file, opened while the first still holds two pending answers.
        // That it reads nothing shows that Add alone writes nothing another reader can see.
        AnswerBook reader(file, log, kToday);
        EXPECT_TRUE(reader.Records(kToday).empty());
        ASSERT_TRUE(book.Commit());
        EXPECT_EQ(book.pendingCount(), 0u);
        // An answer left uncommitted is not kept.
        book.Add(Answer(kToday, Skill::Addition, true, 1.0f));
    }
    // The first book is gone by now, so these records can only come from the file. They keep the
    // order in which they were added: the second is the wrong answer of 9.25 seconds. The given
    // text and the pattern index are filled in by the fixture and show that fields not passed
    // above survive as well.
    AnswerBook book(file, log, kToday);
    const std::vector<AnswerRecord> records = book.Records(kToday);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].given, "2/4");
    EXPECT_FALSE(records[1].right);
    EXPECT_EQ(records[1].skills, SkillBit(Skill::Fractions));
    EXPECT_FLOAT_EQ(records[1].seconds, 9.25f);
    EXPECT_EQ(records[1].patternIndex, 5);
    // 36000 seconds are ten hours, so the answer was given at 10:00 on its day.
    EXPECT_EQ(records[1].moment, kToday * 86400 + 36000);
}

TEST_F(AnswerBookTest, ABookIsMadeByItsFirstCommitAndOneWithNothingToCommitMakesNoFile) {
    // The folder is missing as well as the file, so the first commit has to make both.
    const std::filesystem::path nested = dir.path() / "not yet" / "answers.db";
    {
        AnswerBook idle(nested, log, kToday);
        EXPECT_TRUE(idle.Commit());
        EXPECT_TRUE(idle.Records(kToday).empty());
    }
    // The folder is checked and not just the file, because a folder left behind would also be a
    // trace of a book nobody used.
    EXPECT_FALSE(std::filesystem::exists(nested.parent_path()));
    {
        AnswerBook book(nested, log, kToday);
        book.Add(Answer(kToday, Skill::Addition, true, 2.0f));
        EXPECT_FALSE(std::filesystem::exists(nested));
        ASSERT_TRUE(book.Commit());
        EXPECT_EQ(book.Records(kToday).size(), 1u);
        // The second commit goes to a file that now exists and must add to it, not start it anew:
        // one row and one more make the two counted below.
        book.Add(Answer(kToday, Skill::Addition, false, 3.0f));
        ASSERT_TRUE(book.Commit());
    }
    EXPECT_EQ(AnswerBookRows(nested), 2);
    EXPECT_EQ(AnswerBook(nested, log, kToday).Records(kToday).size(), 2u);
}

TEST_F(AnswerBookTest, AFileTheGameCannotReadIsSetAsideKeptAndANewBookStarts) {
    struct Damage {
        const char* name;
        std::string bytes;
    };
    // The second string is given its length because it holds a zero byte, at which a plain literal
    // would end. Its 18 bytes are the 16 that open every SQLite file and the two of the page size,
    // so it begins like a database but stops long before the 100 bytes of a full header.
    const Damage damages[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
    };
    for (const Damage& d : damages) {
        // Each kind of damage starts in an empty directory, or the file set aside in the round
        // before would be counted again. Removing the directory's contents removes the directory
        // too, so it is made again.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        dir.Write("answers.db", d.bytes);
        AnswerBook book(file, log, kToday);
        const auto aside = SetAside(dir.path());
        ASSERT_EQ(aside.size(), 1u) << d.name;
        // The same size as was written: the damaged file was moved, not emptied or replaced.
        EXPECT_EQ(std::filesystem::file_size(aside[0]), d.bytes.size()) << d.name;
        // The book that met the damage must be usable at once, without being opened a second time.
        book.Add(Answer(kToday, Skill::Addition, true, 2.0f));
        EXPECT_TRUE(book.Commit()) << d.name;
        EXPECT_EQ(AnswerBook(file, log, kToday).Records(kToday).size(), 1u) << d.name;
    }
}

TEST_F(AnswerBookTest, ABookWithADamagedPageIsSetAsideThoughSQLiteOpensIt) {
    {
        AnswerBook book(file, log, kToday);
        // Three hundred answers are enough to spread over several pages, so that one page can be
        // damaged while the file's own header stays whole.
        for (int i = 0; i < 300; ++i) book.Add(Answer(kToday, Skill::Addition, i % 2 == 0, 2.0f));
        ASSERT_TRUE(book.Commit());
    }
    // More than 12288 bytes means that the third page is there in full, with more behind it.
    ASSERT_GT(std::filesystem::file_size(file), 3 * 4096u);
    // The header of the third page scribbled over: the file opens, its reads go wrong.
    {
        // Opening for both reading and writing keeps the contents; opening for writing alone would
        // empty the file first.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from one, so the third starts after two pages of 4096 bytes, at byte 8192.
        bytes.seekp(2 * 4096);
        const std::string scribble(64, '\xee');
        bytes.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
    }
    AnswerBook book(file, log, kToday);
    // Day 0 as the starting day asks for the records of all days.
    EXPECT_TRUE(book.Records(0).empty());
    ASSERT_EQ(SetAside(dir.path()).size(), 1u);
    book.Add(Answer(kToday, Skill::Addition, true, 2.0f));
    EXPECT_TRUE(book.Commit());
    EXPECT_EQ(AnswerBook(file, log, kToday).Records(0).size(), 1u);
}

TEST_F(AnswerBookTest, ABookOfANewerVersionOrAnotherProgramIsSetAsideUnchanged) {
    // Both are numbers SQLite keeps in the file's header for the program that owns it. Changing
    // one leaves a sound database with its answer intact, so only the book's own check of these
    // numbers can turn it down.
    for (const char* pragma : {"PRAGMA user_version = 9", "PRAGMA application_id = 7"}) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        {
            AnswerBook first(file, log, kToday);
            first.Add(Answer(kToday, Skill::Addition, true, 2.0f));
            ASSERT_TRUE(first.Commit());
        }
        // The book has been closed by the end of its block, so this connection has the file to
        // itself.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        AnswerBook book(file, log, kToday);
        EXPECT_TRUE(book.Records(0).empty()) << pragma;
        const auto aside = SetAside(dir.path());
        ASSERT_EQ(aside.size(), 1u) << pragma;
        // The one set aside still holds its answer.
        EXPECT_EQ(AnswerBookRows(aside[0]), 1) << pragma;
    }
}

TEST_F(AnswerBookTest, RowsNoGameWroteArePassedOverAndTheRestCounts) {
    {
        AnswerBook book(file, log, kToday);
        book.Add(Answer(kToday, Skill::Fractions, true, 4.0f));
        ASSERT_TRUE(book.Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string day = std::to_string(kToday);
    // The tables exist because the commit above made them. The rows hold a negative time, a time
    // too large for a double, which SQLite reads as infinity, and daily rows with numbers that
    // can't belong together. Their days are today and the two before, inside the seven days read
    // below, so it is not their date that keeps them out.
    const std::string rows =
        "INSERT INTO answers VALUES(0, " + day + ", 1, 0, 0, 0, 0, 128, 'x', 1, -3.0);" +
        "INSERT INTO answers VALUES(0, " + day + ", 1, 0, 0, 0, 0, 128, 'x', 0, 9e999);" +
        "INSERT INTO daily VALUES(" + day + ", 7, 2000000000, 1, 1.0);" +
        "INSERT INTO daily VALUES(" + std::to_string(kToday - 1) + ", 7, 3, 5, 1.0);" +
        "INSERT INTO daily VALUES(" + std::to_string(kToday - 2) + ", -1, -4, 0, 1.0);";
    ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    AnswerBook book(file, log, kToday);
    // Only the committed answer may be left. A single bad row let through would change the count,
    // the number of skills or the median of 4 seconds.
    const LearningFigures f = LearningFigures::Read(book, kToday, 7);
    EXPECT_EQ(f.answers, 1);
    ASSERT_EQ(f.skills.size(), 1u);
    EXPECT_EQ(f.skills[0].answers, 1);
    EXPECT_FLOAT_EQ(f.skills[0].medianSeconds, 4.0f);
}

TEST_F(AnswerBookTest, FoldingDaysOlderThanNinetyKeepsTheirTotals) {
    // Five days beyond the kept ones, so that this day and the next are both old enough to be
    // folded.
    const int64_t old = kToday - AnswerBook::kKeptDays - 5;
    {
        // Opened as if the old day were today, because opening a book folds what is old by the day
        // it is given. With kToday the records would already be totals when they are first read.
        AnswerBook book(file, log, old);
        book.Add(Answer(old, Skill::Fractions, true, 2.0f));
        book.Add(Answer(old, Skill::Fractions, false, 4.0f));
        book.Add(Answer(old, Skill::Fractions, false, 10.0f));
        book.Add(Answer(old, Skill::Addition, true, 1.0f));
        // One answer with two skills counts once for its day but once under each skill. The six
        // answers here give seven when the skills are added up, so the day's count has to be kept
        // on its own and can't be rebuilt from the skills.
        AnswerRecord both = Answer(old + 1, Skill::Decimals, true, 3.0f);
        both.skills |= SkillBit(Skill::Fractions);
        book.Add(both);
        book.Add(Answer(kToday, Skill::Fractions, false, 6.0f));
        ASSERT_TRUE(book.Commit());
    }
    // Read through a book that still takes the old day for today, so nothing is folded yet. The
    // book is closed when the lambda returns, before the next one opens the file and folds it.
    const LearningFigures before = [&] {
        AnswerBook unfolded(file, log, old);
        return LearningFigures::Read(unfolded, kToday, 365);
    }();
    AnswerBook book(file, log, kToday);
    // Only today's record stays a record; the old days are totals now.
    EXPECT_EQ(book.Records(0).size(), 1u);
    EXPECT_FALSE(book.Totals(0).empty());
    const LearningFigures after = LearningFigures::Read(book, kToday, 365);
    EXPECT_EQ(after.answers, before.answers);
    EXPECT_EQ(after.right, before.right);
    ASSERT_EQ(after.skills.size(), before.skills.size());
    // Medians are left out of this comparison: a fold keeps one median for the day and drops the
    // single times, so they need not agree in general.
    for (size_t i = 0; i < after.skills.size(); ++i) {
        EXPECT_EQ(after.skills[i].skill, before.skills[i].skill);
        EXPECT_EQ(after.skills[i].answers, before.skills[i].answers);
        EXPECT_EQ(after.skills[i].right, before.skills[i].right);
    }
    // Fractions: 5 answers, 2 right, on three days; the old day's median (4 s) stands for its
    // three answers.
    const auto fractions =
        std::find_if(after.skills.begin(), after.skills.end(),
                     [](const SkillFigure& s) { return s.skill == Skill::Fractions; });
    ASSERT_NE(fractions, after.skills.end());
    EXPECT_EQ(fractions->answers, 5);
    EXPECT_EQ(fractions->right, 2);
    // With the old day's 4 counted three times the values are 3 4 4 4 6, and the middle one is 4.
    EXPECT_FLOAT_EQ(fractions->medianSeconds, 4.0f);
    // The line has one entry per day from the first day of the period, so a day's place is its
    // distance from that day. The old day had three fractions and one addition.
    EXPECT_EQ(after.line[static_cast<size_t>(old - LearningFigures::FirstDay(kToday, 365))].answers,
              4);
    // Folding again finds nothing more to fold and changes nothing.
    EXPECT_TRUE(book.Fold(kToday - AnswerBook::kKeptDays + 1));
    EXPECT_EQ(LearningFigures::Read(book, kToday, 365).answers, after.answers);
}

TEST_F(AnswerBookTest, ABacklogOfOldDaysIsFoldedAWeekAtATimeAndCountsAllAlong) {
    // The ten days run from kKeptDays + 10 to kKeptDays + 1 days ago, so all of them are due to be
    // folded.
    const int64_t first = kToday - AnswerBook::kKeptDays - 10;
    {
        AnswerBook book(file, log, first);
        for (int64_t day = first; day < first + 10; ++day) {
            // Of ten days in a row five are even, which gives the five right answers expected
            // below.
            book.Add(Answer(day, Skill::Addition, day % 2 == 0, 2.0f));
        }
        ASSERT_TRUE(book.Commit());
    }
    AnswerBook book(file, log, kToday);
    // The open folded the oldest week; three days still wait as records.
    EXPECT_EQ(book.Records(0).size(), 3u);
    // The figures here join seven days of totals with three days of records. A day left out or
    // counted in both places would make the sum differ from ten.
    const LearningFigures between = LearningFigures::Read(book, kToday, 365);
    EXPECT_EQ(between.answers, 10);
    EXPECT_EQ(between.right, 5);
    // The three waiting days all lie before the day passed here, and one more call takes them
    // together.
    ASSERT_TRUE(book.Fold(kToday - AnswerBook::kKeptDays + 1));
    EXPECT_TRUE(book.Records(0).empty());
    EXPECT_EQ(LearningFigures::Read(book, kToday, 365).answers, 10);
    EXPECT_EQ(LearningFigures::Read(book, kToday, 365).right, 5);
}

}  // namespace
}  // namespace calcora
