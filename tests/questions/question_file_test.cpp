/*
 * Checks the two steps that turn file text into question groups. ReadQuestionLines cuts the text
 * into lines and each line into fields at "_"; Load() then hands them to the source, which treats
 * them as group names, expressions or questions. A question line joins the group opened last and
 * takes the latest expression. A group becomes visible once the next group line or the end of the
 * file completes it, which decides what is left after a faulty line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_test_support.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora {
namespace {

using question_test::SourceFixture;
using Fields = std::vector<std::string>;

// "\r\n", "\n" and "\r" each end one line, but "\n\r" counts as two ends and so leaves an empty
// line between. A line end at the very end of the text adds no further line: "" gives no lines and
// "\n" gives one line with one empty field. Empty fields are kept, so "a__b_" has four.
TEST(QuestionsFileLines, SplitsLinesAndFields) {
    const struct {
        const char* text;
        QuestionLines lines;
    } cases[] = {
        {"", {}},
        {"a_b\nc", {{"a", "b"}, {"c"}}},
        {"a\r\nb\rc\n", {{"a"}, {"b"}, {"c"}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"a\n\rb", {{"a"}, {""}, {"b"}}},
        {"\n", {{""}}},
        {"a__b_", {{"a", "", "b", ""}}},
        {"_", {{"", ""}}},
    };
    for (const auto& c : cases) {
        QuestionLines lines;
        QuestionsFile::ReadQuestionLines(c.text, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// A caller that wants just the new lines must pass an empty list.
TEST(QuestionsFileLines, AppendsToWhatTheListHolds) {
    QuestionLines lines{{"Easy"}};
    QuestionsFile::ReadQuestionLines("Medium\n", lines);
    EXPECT_EQ(lines, (QuestionLines{{"Easy"}, {"Medium"}}));
}

using QuestionGroups = SourceFixture;

TEST_F(QuestionGroups, BuildsTheGroupsOfTheWorkedExample) {
    ASSERT_TRUE(
        Load("Easy\n"
             "@_#1_+_#2\n"
             "A box holds # red beads and # blue beads._2~9_3~12\n"
             "Medium\n"
             "@_R_(_#1_/_#2_)\n"
             "# sweets are shared among # children._20~60_3~7\n"
             "Hard"));
    EXPECT_EQ(source.DifficultyLevel(), (Fields{"Easy", "Medium", "Hard"}));
    const auto& easy = *source.Group(0);
    ASSERT_EQ(easy.size(), 1u);
    EXPECT_EQ(easy[0].GetQuestionTemplate(), "A box holds # red beads and # blue beads.");
    // Ranges stay as text in the pattern; a number is drawn when a question is generated from it.
    EXPECT_EQ(easy[0].GetValues(), (Fields{"2~9", "3~12"}));
    // The leading "@" field marks the line and is not part of the stored expression.
    EXPECT_EQ(easy[0].GetMathExpression(), (Fields{"#1", "+", "#2"}));
    EXPECT_EQ(source.Group(1)->at(0).GetMathExpression(), (Fields{"R", "(", "#1", "/", "#2", ")"}));
    // The end of the file completes the last group, even an empty one.
    ASSERT_NE(source.Group(2), nullptr);
    EXPECT_TRUE(source.Group(2)->empty());
    // An index outside the groups gives null, while an existing group without patterns gives an
    // empty list, so callers can tell the two apart.
    EXPECT_EQ(source.Group(3), nullptr);
    EXPECT_EQ(source.Group(-1), nullptr);
}

TEST_F(QuestionGroups, AnEmptyLineOpensAGroupWithAnEmptyName) {
    // The second and third questions have no expression line of their own and use the one from the
    // first group.
    ASSERT_TRUE(Load("Easy\n@_#1\none #_1\n\ntwo #_2\nthree #_3\nHard\n"));
    EXPECT_EQ(source.DifficultyLevel(), (Fields{"Easy", "", "Hard"}));
    EXPECT_EQ(source.Group(0)->size(), 1u);
    ASSERT_EQ(source.Group(1)->size(), 2u);
    EXPECT_EQ(source.Group(1)->at(1).GetQuestionTemplate(), "three #");
}

TEST_F(QuestionGroups, ALaterGroupOfTheSameNameReplacesTheEarlier) {
    ASSERT_TRUE(Load("Easy\n@_#1\nfirst_1\nEasy\nsecond_2\nthird_3\n"));
    EXPECT_EQ(source.DifficultyLevel(), (Fields{"Easy", "Easy"}));
    // The level list keeps one entry per group line, but the dictionary is keyed by name and holds
    // a single "Easy". Both indices therefore lead to the later patterns, and "first" is gone.
    EXPECT_EQ(source.Dictionary().size(), 1u);
    for (int index : {0, 1}) {
        ASSERT_EQ(source.Group(index)->size(), 2u);
        EXPECT_EQ(source.Group(index)->at(0).GetQuestionTemplate(), "second");
    }
}

TEST_F(QuestionGroups, AnExpressionHoldsUntilTheNextOneAcrossGroups) {
    // The first expression comes before any group line, which is allowed. The second one applies
    // from "c" on and leaves "b", loaded before it, unchanged.
    ASSERT_TRUE(Load("@_#1_*_2\nEasy\na_1\nMedium\nb_2\nx@y_#1_-_1\nc_3\n"));
    EXPECT_EQ(source.Group(0)->at(0).GetMathExpression(), (Fields{"#1", "*", "2"}));
    EXPECT_EQ(source.Group(1)->at(0).GetMathExpression(), (Fields{"#1", "*", "2"}));
    // Any "@" in the first field marks an expression line.
    EXPECT_EQ(source.Group(1)->at(1).GetMathExpression(), (Fields{"#1", "-", "1"}));
}

TEST_F(QuestionGroups, AQuestionLineBeforeAnyExpressionStopsTheLoading) {
    EXPECT_FALSE(Load("Easy\n\nq #_1\n@_#1\nHard\nr #_2\n"));
    EXPECT_TRUE(log.CountContaining("before any expression line (line 3)") == 1);
    // Groups completed before the faulty line remain; the rest of the file is not read.
    EXPECT_EQ(source.DifficultyLevel(), (Fields{"Easy"}));
}

TEST_F(QuestionGroups, AQuestionLineBeforeAnyGroupStopsTheLoading) {
    // An expression is given first, so the missing group is the one reason for the failure. The
    // later "Easy" line is not reached.
    EXPECT_FALSE(Load("@_#1\nq #_1\nEasy\n"));
    EXPECT_EQ(log.CountContaining("before any group line"), 1);
    EXPECT_TRUE(source.DifficultyLevel().empty());
}

TEST_F(QuestionGroups, ReloadingStartsFromScratch) {
    ASSERT_TRUE(Load("Easy\n@_#1\na_1\n"));
    ASSERT_TRUE(Load("Medium\n@_#1\nb_1\n"));
    EXPECT_EQ(source.DifficultyLevel(), (Fields{"Medium"}));
    // The dictionary is checked as well as the level list, since a stale entry there would not
    // show in the list.
    EXPECT_EQ(source.Dictionary().count("Easy"), 0u);
}

}  // namespace
}  // namespace calcora
