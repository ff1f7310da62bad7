/*
 * Runs QuestionFileCheck on question file texts and reads its report, which holds the groups with
 * their pattern counts and a list of problem texts. Faulty inputs are mostly made by appending
 * lines to GoodFile(), which passes by itself, so the expected problem comes from the addition.
 * The last test starts the command-line tool through the shell and looks at nothing but its exit
 * codes.
 */
#include "questions/question_file_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calcora {
namespace {

// The environment variable takes precedence over the directory compiled in, so the same test
// binary can check another set of assets.
std::filesystem::path AssetsDir() {
    const char* fromEnvironment = std::getenv("CALCORA_ASSETS");
    return fromEnvironment ? fromEnvironment : CALCORA_SOURCE_ASSETS;
}

// Binary mode hands the line endings to the check as they are on disk. A file that cannot be
// opened gives an empty string, which the caller has to test for.
std::string ReadShippedFile() {
    std::ifstream in(AssetsDir() / "QuestionsFile.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three groups of 40 patterns that are all fine.
std::string GoodFile() {
    // This expression stands before the first group and stays in force for all three, so none of
    // them needs its own.
    std::string text = "@_#1_+_#2\n";
    for (const char* group : {"Easy", "Medium", "Hard"}) {
        text += std::string(group) + "\n";
        // Exactly the minimum number of patterns, so a good file also shows that the limit itself
        // is accepted.
        for (int i = 0; i < QuestionFileCheck::kMinPatterns; ++i) text += "# and #?_1~40_0~9\n";
    }
    return text;
}

bool Mentions(const QuestionFileReport& report, const std::string& fragment) {
    for (const std::string& problem : report.problems)
        if (problem.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(QuestionFileCheck, TheShippedFilePasses) {
    const std::string text = ReadShippedFile();
    ASSERT_FALSE(text.empty()) << "no question file in " << AssetsDir();
    const QuestionFileReport report = QuestionFileCheck::Run(text, 500, 1);
    // Each problem becomes a failure of its own, so one run lists everything that is wrong with
    // the file.
    for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
    // Has to be fatal, since the loop below indexes three groups.
    ASSERT_EQ(report.groups.size(), 3u);
    const char* names[] = {"Easy", "Medium", "Hard"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report.groups[i].name, names[i]);
        EXPECT_GE(report.groups[i].patterns, QuestionFileCheck::kMinPatterns);
    }
}

TEST(QuestionFileCheck, PassesAGoodFile) {
    const QuestionFileReport report = QuestionFileCheck::Run(GoodFile(), 50, 1);
    // The message after << is evaluated just when the expectation fails, so front() is not called
    // on the empty list of a passing report.
    EXPECT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(report.groups.size(), 3u);
}

TEST(QuestionFileCheck, ReportsEachKindOfFault) {
    // The extra lines land in "Hard", the last group of GoodFile(), except "Extra", which opens a
    // fourth group. In the first case 1 / 3 has no short decimal form; in the second the result
    // runs from 1 - 9 = -8 to 5 - 6 = -1, so it is negative for any draw.
    const struct {
        std::string extra;
        const char* fragment;
    } cases[] = {
        {"@_#1_/_3\nthirds of #_1~9\n", "cannot be shown on a cube"},
        {"@_#1_-_#2\ntake # from #_1~5_6~9\n", "is negative"},
        {"@_#1\nboth # and #_1\n", "more \"#\" marks than values"},
        {"@_#3\nnone #_1\n", "fails to generate: QuestionSource: value reference"},
        {"Extra\n", "\"Extra\" has 0 patterns"},
    };
    for (const auto& c : cases) {
        const QuestionFileReport report = QuestionFileCheck::Run(GoodFile() + c.extra, 50, 1);
        EXPECT_FALSE(report.ok()) << c.fragment;
        EXPECT_TRUE(Mentions(report, c.fragment)) << c.fragment;
    }
}

TEST(QuestionFileCheck, ReportsFilesThatDoNotLoadOrLackGroups) {
    // The question line comes before any expression, so loading stops while "Easy" is still open
    // and no group is counted.
    const QuestionFileReport broken = QuestionFileCheck::Run("Easy\nq_1\n", 10, 1);
    EXPECT_TRUE(Mentions(broken, "does not load"));
    EXPECT_TRUE(Mentions(broken, "0 groups, fewer than 3"));

    // This text loads, so the complaints are about size alone: one pattern and one group.
    const QuestionFileReport small = QuestionFileCheck::Run("Easy\n@_#1\nq_1\n", 10, 1);
    EXPECT_TRUE(Mentions(small, "has 1 patterns, fewer than 40"));
    EXPECT_TRUE(Mentions(small, "1 groups, fewer than 3"));
}

// The tool's exit codes, when the tool has been built next to the tests.
TEST(QuestionFileCheck, ToolExitCodes) {
    const std::filesystem::path tool = std::filesystem::path(CALCORA_BIN_DIR) / "calcora-tool";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "calcora-tool is not built";
    const auto run = [&](const std::string& arguments) {
        const int status =
            std::system((tool.string() + " " + arguments + " >/dev/null 2>&1").c_str());
        // std::system returns a wait status, not the exit code. A tool that did not exit normally
        // gives -1, which differs from both codes expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The path goes in without the .txt suffix that ReadShippedFile() adds. The quotes around it
    // below keep a path with spaces in one shell argument.
    const std::string shipped = (AssetsDir() / "QuestionsFile").string();
    EXPECT_EQ(run("questions check '" + shipped + "'"), 0);
    EXPECT_EQ(run("questions sample '" + shipped + "' --difficulty 2 --count 3 --seed 4"), 0);
    EXPECT_EQ(run("questions sample '" + shipped + "' --difficulty hard --count 3 --seed 4"), 0);
    // Indices start at 0, so with three groups 2 is the last valid one and 3 is just past the end.
    EXPECT_NE(run("questions sample '" + shipped + "' --difficulty 3 --count 3 --seed 4"), 0);
    EXPECT_EQ(run("questions check /nonexistent/file"), 1);
    EXPECT_EQ(run("eval 1000 / 7"), 0);
    EXPECT_EQ(run("eval 1 / 0"), 1);
}

}  // namespace
}  // namespace calcora
