// `calcora-tool report` on a data folder with answers of known accuracy: the counts, the
// medians and the weakest skills, in each format, over a week and over 30 days.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/clock.h"
#include "progress/learning/learning_figures.h"
#include "support/answer_fixture.h"
#include "support/scratch_dir.h"
#include "tool/tool_run.h"

namespace calcora {
namespace {

using test_support::KnownAnswers;
using test_support::ScratchDir;
using tool_test::Quoted;
using tool_test::RunTool;

// Fills a data folder with a known set of answers, runs the report command on it and checks the
// figures in its JSON, text and CSV output. SetUp writes the answers relative to today, because
// the report counts back over a span of days and fixed dates would drop out of it. The expected
// totals come from KnownAnswers, while the figures per skill are written out in the tests. The
// last test covers a book that is missing or unreadable and a format the command does not know.
class ReportCommand : public ::testing::Test {
  protected:
    void SetUp() override { KnownAnswers::Write(dir.path(), today); }
    tool_test::Run Report(const std::string& more) {
        return RunTool("report --data-dir " + Quoted(dir.path().string()) + " " + more, dir.path());
    }

    ScratchDir dir;
    // The tool runs as a program of its own and goes by the real date, so the answers have to be
    // placed by the system clock too.
    int64_t today = DayNumber(SystemClock().Now().ToUnixSeconds());
};

TEST_F(ReportCommand, JsonCountsAWeekOfAnswersPerSkillWithTheirMedianTime) {
    const tool_test::Run run = Report("--format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["answers"], KnownAnswers::kWeekAnswers);
    EXPECT_EQ(report["right"], KnownAnswers::kWeekRight);
    const nlohmann::json& skills = report["skills"];
    ASSERT_EQ(skills.size(), 3u) << report.dump();
    EXPECT_EQ(skills["fractions"]["answers"], 10);
    EXPECT_EQ(skills["fractions"]["right"], 4);
    // Ten answers have two middle times, so the median can lie between them, as 5.5 does between 5
    // and 6.
    EXPECT_DOUBLE_EQ(skills["fractions"]["median_seconds"].get<double>(), 5.5);
    EXPECT_EQ(skills["addition"]["right"], 9);
    EXPECT_DOUBLE_EQ(skills["addition"]["median_seconds"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(skills["division"]["median_seconds"].get<double>(), 10.0);
    // The subtraction answers are older than a week. The skill is then left out altogether, not
    // listed with zeros.
    EXPECT_FALSE(skills.contains("subtraction"));
    // The order matters: weakest first, so addition with its 9 right comes last.
    EXPECT_EQ(report["weakest"], nlohmann::json::parse(R"(["fractions", "division", "addition"])"));
}

TEST_F(ReportCommand, ThirtyDaysTakeInTheOlderAnswersAndTextAndCsvSayTheSame) {
    const nlohmann::json month = nlohmann::json::parse(Report("--days 30 --format json").out);
    EXPECT_EQ(month["answers"], KnownAnswers::kWeekAnswers + 5);
    // The five older answers are all wrong: the total grows from 22 to 27 while the right ones
    // stay at 14.
    EXPECT_EQ(month["right"], KnownAnswers::kWeekRight);
    EXPECT_EQ(month["skills"]["subtraction"]["answers"], 5);
    EXPECT_EQ(month["weakest"][0], "subtraction");

    // Without options the report is text over a week.
    const tool_test::Run text = Report("");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Fractions: 4 of 10 right this week"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Answers this week: 22, 14 right"), std::string::npos) << text.out;

    const tool_test::Run csv = Report("--days 30 --format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The row for all skills leaves its median empty, hence the comma at its end.
    EXPECT_NE(csv.out.find("skill,answers,right,median_seconds\nall,27,14,\n"), std::string::npos)
        << csv.out;
    // The line breaks on both sides make the search match a whole row and not part of one.
    EXPECT_NE(csv.out.find("\nfractions,10,4,5.5\n"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\nsubtraction,5,0,20.0\n"), std::string::npos) << csv.out;
}

TEST_F(ReportCommand, AMissingOrDamagedBookIsAnErrorAndIsLeftAsItWas) {
    ScratchDir empty;
    const tool_test::Run missing =
        RunTool("report --data-dir " + Quoted(empty.path().string()), empty.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("answers.db"), std::string::npos) << missing.err;
    // Opening an SQLite database can create the file, so a report on an empty folder must not
    // leave one behind.
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "answers.db"));

    // 3000 bytes of 'x' lack the header of an SQLite file. The unchanged size below shows that the
    // file was neither emptied nor replaced.
    const auto damaged = empty.Write("answers.db", std::string(3000, 'x'));
    const tool_test::Run run =
        RunTool("report --data-dir " + Quoted(empty.path().string()), empty.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::filesystem::file_size(damaged), 3000u);
    // An unknown format is refused with a code of its own, apart from the 1 for a book that cannot
    // be read.
    EXPECT_EQ(Report("--format xml").exitCode, 105);
}

}  // namespace
}  // namespace calcora
