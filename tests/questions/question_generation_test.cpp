/*
 * Follows the generation of a single question. A value field is taken as it stands or drawn from
 * its range, the values replace the "#" marks in the text and the "#1", "#2" references in the
 * expression, groups written R ( ... ) are rounded, and the remaining tokens are evaluated to the
 * answer. The tests call the static functions of QuestionSource with patterns made in memory, so
 * no file is loaded. A fault in any of these steps gives no question and one log message.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/random.h"
#include "question_test_support.h"
#include "questions/expression.h"
#include "questions/question.h"
#include "questions/question_source.h"

namespace calcora {
namespace {

using question_test::SourceFixture;
using Fields = std::vector<std::string>;

// Splits at white space, so the expressions in the tables need a space between tokens, brackets
// included. It cannot produce an empty token.
Fields Tokens(const std::string& text) {
    std::istringstream in(text);
    Fields tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

Question Pattern(std::string text, Fields values, const std::string& expression) {
    Question pattern;
    pattern.ConstructQuestionTemplate(std::move(text), std::move(values), Tokens(expression));
    return pattern;
}

// A field without "~" comes back unchanged, even a fraction or an empty one. If the ends have a
// decimal point the result is written with two decimals, so "0.5~0.5" gives "0.50" and not "0.5".
TEST(QuestionValues, FixedFieldsAndRanges) {
    Random random(3);
    const struct {
        const char* field;
        std::set<std::string> possible;
    } cases[] = {
        {"7", {"7"}},
        {"3/4", {"3/4"}},
        {"", {""}},
        {"1~1", {"1"}},
        {"0.5~0.5", {"0.50"}},
        {"2~4", {"2", "3", "4"}},
        {"-2~-1", {"-2", "-1"}},
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        // With three possible values, 300 even draws miss a given one with a chance of (2/3)^300,
        // which is practically nil. Comparing whole sets also catches a value outside the range.
        for (int i = 0; i < 300; ++i) {
            const auto drawn = QuestionSource::GetRandomRangeFromString(c.field, random);
            ASSERT_TRUE(drawn.has_value()) << c.field;
            seen.insert(*drawn);
        }
        // Both ends of a whole-number range come out.
        EXPECT_EQ(seen, c.possible) << c.field;
    }
}

// One end with a point is enough: "1.0~3" is a real range although its upper end is written as a
// whole number.
TEST(QuestionValues, APointMakesARealRangeWithTwoDecimals) {
    Random random(5);
    for (int i = 0; i < 300; ++i) {
        const std::string drawn = *QuestionSource::GetRandomRangeFromString("1.0~3", random);
        // One digit, the point and two decimals, as in "2.37"; no value up to 3 needs a second
        // digit in front.
        ASSERT_EQ(drawn.size(), 4u) << drawn;
        EXPECT_EQ(drawn[1], '.') << drawn;
        const float value = *Expression::ParseNumber(drawn);
        EXPECT_GE(value, 1.0f);
        EXPECT_LE(value, 3.0f);
    }
}

// One unreadable end spoils the whole range, and a comma is not a decimal point. "1~2147483647" is
// refused even though both ends fit a 32-bit int, so the largest int cannot be used as an upper
// end.
TEST(QuestionValues, RangesThatDoNotParseGiveNothing) {
    Random random(1);
    for (const char* field : {"~", "5~", "~5", "a~b", "1.5~x", "1~2147483647", "1,5~2"})
        EXPECT_FALSE(QuestionSource::GetRandomRangeFromString(field, random).has_value()) << field;
}

TEST(QuestionText, PlaceholdersTakeTheValuesInOrder) {
    EXPECT_EQ(QuestionSource::SubStringValues("# and #!", {"3", "4.50"}, "#"), "3 and 4.50!");
    // The mark is the "#" alone. A digit after it is ordinary text, so "#0" with the value 7 reads
    // "70". Surplus values are ignored.
    EXPECT_EQ(QuestionSource::SubStringValues("#0 coins", {"7", "unused"}, "#"), "70 coins");
    EXPECT_EQ(QuestionSource::SubStringValues("no marks", {"1"}, "#"), "no marks");
}

TEST(QuestionHelpers, SplitAndRemove) {
    EXPECT_EQ(QuestionSource::Str_split("a_b__c", "_x"), (Fields{"a", "b", "", "c"}));
    // Splitting empty text gives one empty field, not an empty list.
    EXPECT_EQ(QuestionSource::Str_split("", "_"), (Fields{""}));
    EXPECT_EQ(QuestionSource::RemoveFirstElementInArray({"@", "#1"}), (Fields{"#1"}));
    // Removing from an empty list is allowed and gives an empty list.
    EXPECT_EQ(QuestionSource::RemoveFirstElementInArray({}), Fields{});
    EXPECT_EQ(QuestionSource::RemoveAt({"a", "R", "("}, 1), (Fields{"a", "("}));
}

using QuestionGeneration = SourceFixture;

TEST_F(QuestionGeneration, ComputesTheAnswer) {
    // A trace of the longest case, with 23 and 5: 23 / 5 - 0.4 = 4.2 rounds to 4, and 23 - 5 * 4 =
    // 3. Halves go to the even side, so 50 / 4 = 12.5 gives 12 while 14 / 4 = 3.5 gives 4. In the
    // sum of two rounded groups 2.50 becomes 2 and 3.50 becomes 4, which makes 6. Rounding -0.4
    // gives "0" without a minus sign.
    const struct {
        Fields values;
        const char* expression;
        const char* answer;
    } cases[] = {
        {{"4", "11"}, "#1 + #2", "15"},
        {{"10", "3"}, "#1 / #2", "3.3333"},
        // A single token is the answer as it is, without the decimal cut.
        {{"7.25~7.25"}, "#1", "7.25"},
        {{"3.50"}, "#1", "3.50"},
        {{"3/4"}, "#1", "3/4"},
        {{"1"}, "5/12", "5/12"},
        // Rounding groups round halves to the even whole number.
        {{"2.50"}, "R ( #1 )", "2"},
        {{"3.50"}, "R ( #1 )", "4"},
        {{"50", "4"}, "R ( #1 / #2 )", "12"},
        {{"14", "4"}, "R ( #1 / #2 )", "4"},
        // The evaluator's cut comes first: 142.857 is 142 before it is rounded.
        {{"1000", "7"}, "R ( #1 / #2 )", "142"},
        // One or two collected tokens: the first one is the group's value.
        {{"2.6", "9"}, "R ( #1 #2 )", "3"},
        {{"23", "5"}, "#1 - #2 * R ( #1 / #2 - 0.4 )", "3"},
        {{"2.50"}, "R ( #1 ) + 0.25", "2.25"},
        {{"2.50", "3.50"}, "R ( #1 ) + R ( #2 )", "6"},
        {{"-0.4"}, "R ( #1 )", "0"},
        {{"1.25", "2"}, "( #1 + #2 ) * 2", "6.5"},
        {{"6"}, "#1 * #1", "36"},
        {{"6"}, "##1 + 1", "7"},
    };
    for (const auto& c : cases) {
        const auto question =
            QuestionSource::GenerateQuestionAnswer(Pattern("q", c.values, c.expression), Draw());
        ASSERT_TRUE(question.has_value()) << c.expression;
        // Answers are compared as text, so the number of decimals matters: 10 / 3 has to read
        // "3.3333".
        EXPECT_EQ(question->GetAnswer(), c.answer) << c.expression;
    }
    // None of these cases may log anything, the odd ones such as "##1" and a group without an
    // operator included.
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(QuestionGeneration, FillsTheQuestionTextAndLeavesThePatternIntact) {
    // "4~4" can draw nothing but 4, so the text is predictable, yet the range still differs from
    // the drawn "4". A generator that wrote its draws back into the pattern would be noticed
    // below.
    const Question pattern = Pattern("# red and # blue beads", {"4~4", "11"}, "#1 + #2");
    for (int i = 0; i < 2; ++i) {
        const auto question = QuestionSource::GenerateQuestionAnswer(pattern, Draw());
        ASSERT_TRUE(question.has_value());
        EXPECT_EQ(question->GetQuestion(), "4 red and 11 blue beads");
    }
    EXPECT_EQ(pattern.GetValues(), (Fields{"4~4", "11"}));
    EXPECT_EQ(pattern.GetMathExpression(), (Fields{"#1", "+", "#2"}));
}

TEST_F(QuestionGeneration, FaultsAbandonTheQuestion) {
    // References count from 1, so "#0" is as wrong as "#3" with two values. Faults inside a
    // rounding group have their own messages; "R" without brackets is no group and fails later, in
    // the evaluation. Division by zero also counts as having no value.
    const struct {
        Fields values;
        Fields expression;
        const char* logged;
    } cases[] = {
        {{"1", "2"}, {"#3"}, "names no value"},
        {{"1"}, {"#0", "+", "1"}, "names no value"},
        {{"1"}, {"#x"}, "names no value"},
        {{"5~"}, {"#1"}, "is not a range"},
        {{"1"}, {}, "empty expression token"},
        {{"1"}, {""}, "empty expression token"},
        {{"1"}, {"#1", "+", ""}, "empty expression token"},
        {{"1"}, {"R", "(", ")"}, "empty rounding group"},
        {{"1"}, {"R", "(", "x", ")"}, "rounding group has no numeric value"},
        {{"1"}, {"R", "(", "#1", "+", "+", ")"}, "rounding group has no numeric value"},
        {{"1"}, {"#1", "+"}, "has no value"},
        {{"1"}, {"#1", "/", "0"}, "has no value"},
        {{"1"}, {"R"}, "has no value"},
    };
    for (const auto& c : cases) {
        // Several cases share a message, so the log must be empty before each one for the count of
        // one to hold.
        log.ClearCaptured();
        Question pattern;
        // Passes the tokens directly, because Pattern() splits its text at spaces and could not
        // supply the empty tokens of some cases.
        pattern.ConstructQuestionTemplate("q #", c.values, c.expression);
        EXPECT_FALSE(QuestionSource::GenerateQuestionAnswer(pattern, Draw()).has_value())
            << c.logged;
        EXPECT_EQ(log.CountContaining(c.logged), 1) << c.logged;
    }
}

TEST_F(QuestionGeneration, LogsTheQuestionOnlyInTheStoryScene) {
    const Question pattern = Pattern("# + 1?", {"2"}, "#1 + 1");
    // The longer scene name starts with the right one, so this shows that the whole name is
    // compared and not just its beginning.
    ASSERT_TRUE(QuestionSource::GenerateQuestionAnswer(pattern, Draw("GameScene2")));
    EXPECT_TRUE(log.captured().empty());
    ASSERT_TRUE(QuestionSource::GenerateQuestionAnswer(pattern, Draw("GameScene")));
    // The logged text has its marks already filled in: the 2 stands where the pattern has "#".
    EXPECT_TRUE(log.Contains("QNS: 2 + 1?\nANS: 3"));
}

}  // namespace
}  // namespace calcora
