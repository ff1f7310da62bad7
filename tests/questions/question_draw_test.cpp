/*
 * Draws questions from a small inline pattern file and checks which patterns come back, in what
 * order and with what log lines. Answers() calls the overload that draws several questions and
 * keeps just the answer texts; as a pattern's answer is its own digit, these show which patterns
 * were drawn. The random generator and the log belong to the fixture, so the draws of one test
 * continue a single random sequence and add to a single log until the test reseeds or clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "question_test_support.h"

namespace calcora {
namespace {

// One group of four patterns whose answers name the pattern.
constexpr const char* kFourPatterns = "Easy\n@_#1\nq0_0\nq1_1\nq2_2\nq3_3\nEmpty\n";
// Kept in ascending order, because the tests compare it directly with the output of Sorted().
const std::vector<std::string> kAll{"0", "1", "2", "3"};

class QuestionDraw : public question_test::SourceFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(Load(kFourPatterns)); }

    std::vector<std::string> Answers(int count, int difficultyIndex = 0) {
        std::vector<std::string> answers;
        for (const RatioQuestion& q : source.GetRandomQuestion(difficultyIndex, count, Draw()))
            answers.push_back(q.GetAnswer());
        return answers;
    }

    // Takes a copy, so the caller still has the drawn order, which the test of random order
    // collects after this comparison.
    static std::vector<std::string> Sorted(std::vector<std::string> answers) {
        std::sort(answers.begin(), answers.end());
        return answers;
    }
};

TEST_F(QuestionDraw, NoQuestionsForCountZero) {
    EXPECT_TRUE(Answers(0).empty());
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(QuestionDraw, EveryPatternOnceInRandomOrder) {
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 20; ++i) {
        const auto answers = Answers(4);
        EXPECT_EQ(Sorted(answers), kAll);
        orders.insert(answers);
    }
    // Four patterns have 24 orders, so twenty shuffles that all agree would mean that the order is
    // fixed.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(QuestionDraw, RepeatsOnlyAfterAFullRound) {
    for (int i = 0; i < 20; ++i) {
        const auto answers = Answers(4 + 1);
        ASSERT_EQ(answers.size(), 5u);
        EXPECT_EQ(Sorted({answers.begin(), answers.begin() + 4}), kAll);
        EXPECT_NE(std::find(kAll.begin(), kAll.end(), answers[4]), kAll.end());
    }
    // Nine draws are two full rounds and one more. Answers 4 to 7 are the second round, which must
    // again hold all four patterns.
    const auto twoRounds = Answers(9);
    ASSERT_EQ(twoRounds.size(), 9u);
    EXPECT_EQ(Sorted({twoRounds.begin() + 4, twoRounds.begin() + 8}), kAll);
}

TEST_F(QuestionDraw, TheSameSeedDrawsTheSameQuestions) {
    random.Seed(42);
    const auto first = Answers(7);
    // Without this second seeding the next draw would continue the sequence from where the first
    // one stopped.
    random.Seed(42);
    EXPECT_EQ(Answers(7), first);
}

TEST_F(QuestionDraw, SingleDrawReachesEveryPattern) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const auto question = source.GetRandomQuestion(0, Draw());
        ASSERT_TRUE(question.has_value());
        seen.insert(question->GetAnswer());
    }
    EXPECT_EQ(seen, std::set<std::string>(kAll.begin(), kAll.end()));
}

// Index 1 is the group "Empty", which exists but holds no pattern. Asking it for zero questions is
// still logged, while a zero count on the filled group is silent, so the group is checked even
// when nothing is wanted.
TEST_F(QuestionDraw, FailedDrawsGiveNoQuestions) {
    const struct {
        int difficultyIndex;
        int count;
        const char* logged;
    } cases[] = {
        {2, 1, "no questions at difficulty index 2"},
        {-1, 1, "no questions at difficulty index -1"},
        {1, 1, "no questions at difficulty index 1"},  // the empty group
        {1, 0, "no questions at difficulty index 1"},
        {0, -1, "negative question count"},
    };
    for (const auto& c : cases) {
        // Two cases expect the same message, so lines left from the earlier one would break the
        // count of exactly one.
        log.ClearCaptured();
        EXPECT_TRUE(Answers(c.count, c.difficultyIndex).empty()) << c.logged;
        EXPECT_EQ(log.CountContaining(c.logged), 1) << c.logged;
    }
    EXPECT_FALSE(source.GetRandomQuestion(2, Draw()).has_value());
}

TEST_F(QuestionDraw, AFaultyPatternIsLeftOutWhenTheFileLoadsAndTheRestStillDraw) {
    ASSERT_TRUE(Load("Easy\n@_#1\nq0_0\nq1_1\n@_#2\nbroken_1\n"));
    // The pattern has one value but its expression asks for #2. The line number counts from 1 and
    // includes group and expression lines.
    EXPECT_EQ(log.CountContaining("skipped the pattern \"broken\" (line 6)"), 1);
    EXPECT_EQ(log.CountContaining("names no value"), 1);
    ASSERT_EQ(source.Group(0)->size(), 2u);
    // Two patterns remain, so a draw of three has to go into a second round.
    const auto answers = Answers(3);
    EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
}  // namespace calcora
