#include "questions/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace calcora {
namespace {

std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

TEST(Expression, EvaluatesToTheAnswerText) {
    const struct {
        const char* tokens;
        const char* text;
    } cases[] = {
        // Worked results.
        {"7 / 2", "3.5"},
        {"10 / 3", "3.3333"},
        {"100 / 7", "14.286"},
        {"1000 / 7", "142"},
        {"10000 / 7", "1428.6"},
        {"1 / 8", "0.125"},
        {"3 + 4 * 2", "11"},
        {"( 3 + 4 ) * 2", "14"},
        {"8 - 3 - 2", "3"},
        // Single numbers are cut like any result.
        {"0.12345", "0.1235"},
        {"7", "7"},
        {"-5", "-5"},
        // A "-" token subtracts, a "-5" token is a number.
        {"2 - -5", "7"},
        {"-5 - 2", "-7"},
        {"2 + 3 * 4 - 6 / 2", "11"},
        {"2 * ( 3 + 4 )", "14"},
        {"16 / 4 / 2", "2"},
        // Three-character integer parts lose their decimals, negative ones too.
        {"-49 / 4", "-12"},
        {"99999.5", "100000"},
        {"99998.5", "99998"},
        // Rounding to the allowed decimals is half to even on the widened value.
        {"1.03125", "1.0312"},
        {"1.09375", "1.0938"},
        {"12.3456", "12.346"},
        {"1234.25", "1234.2"},
        {"1234.75", "1234.8"},
        // An unmatched "(" is harmless.
        {"( 2 + 3", "5"},
        // Exponent forms outside 0.0001 .. < 10^7, cut on the text before the point.
        {"12345678", "1.234568E+07"},
        {"0.0001", "0.0001"},
        {"0.00001", "0"},
        {"9999999", "9999999"},
        // Integer parts of six or more characters are kept as they are.
        {"123456.7", "123456.7"},
        {"-12345.67", "-12345.67"},
        // 0 / 0 is not a number, whose short text passes unchanged; -0 shows as 0.
        {"0 / 0", "NaN"},
        {"0 * -5", "0"},
    };
    for (const auto& c : cases) {
        const auto text = Expression::EvaluateExpression(Tokens(c.tokens));
        ASSERT_TRUE(text.has_value()) << c.tokens;
        EXPECT_EQ(*text, c.text) << c.tokens;
    }
}

TEST(Expression, ReportsTokensThatDoNotEvaluate) {
    const char* cases[] = {
        "",         // no tokens
        "+",        // no operands
        "3 +",      // one operand
        "* 3",      // one operand
        "2 )",      // ")" without "("
        "( 2 ) )",  // one ")" too many
        "2 + x",    // not a number
        "2 + #1",   // an unfilled value reference
        "1e50",     // beyond the float range
        "( )",      // parentheses only
        "1 / 0",    // infinite
        "-1 / 0",   // infinite
    };
    for (const char* tokens : cases)
        EXPECT_FALSE(Expression::EvaluateExpression(Tokens(tokens)).has_value()) << tokens;
}

TEST(Expression, PostfixIsLeftAssociativeAndKeepsUnmatchedOpen) {
    EXPECT_EQ(Expression::InfixToPosfix(Tokens("8 - 3 - 2")), Tokens("8 3 - 2 -"));
    EXPECT_EQ(Expression::InfixToPosfix(Tokens("2 + 3 * 4")), Tokens("2 3 4 * +"));
    EXPECT_EQ(Expression::InfixToPosfix(Tokens("( 2 + 3 ) * 4")), Tokens("2 3 + 4 *"));
    EXPECT_EQ(Expression::InfixToPosfix(Tokens("( 2 + 3")), Tokens("2 3 + ("));
    EXPECT_FALSE(Expression::InfixToPosfix(Tokens("2 ) + 3")).has_value());
    // Stray numbers below the top of the stack are ignored.
    EXPECT_EQ(Expression::EvaluatePostfix(Tokens("1 2 3 +")), 5.0f);
}

TEST(Expression, OperatorsAndPriorities) {
    EXPECT_EQ(Expression::Calculate("-", 5.0f, 7.0f), -2.0f);
    EXPECT_EQ(Expression::Calculate("/", 1.0f, 4.0f), 0.25f);
    EXPECT_EQ(Expression::Calculate("%", 5.0f, 7.0f), 0.0f);
    EXPECT_TRUE(std::isinf(Expression::Calculate("/", 1.0f, 0.0f)));
    EXPECT_FALSE(Expression::IsOperator("--"));
    EXPECT_FALSE(Expression::IsOperator("-5"));
    EXPECT_TRUE(Expression::IsParentheses(")"));
    EXPECT_EQ(Expression::GetOperatorPriority("("), 0);
    EXPECT_EQ(Expression::GetOperatorPriority("*"), 2);
    EXPECT_TRUE(Expression::HasHigherOrSamePriority("-", "+"));
    EXPECT_FALSE(Expression::HasHigherOrSamePriority("+", "/"));
}

TEST(Expression, NumberTextFormat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {10.0f, "10"},
        {2.5f, "2.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expression::FormatNumber(c.value), c.text) << c.text;
}

// Whole numbers take a shorter way than the rest: it must write what printf writes, on both
// sides of ten million and of zero.
TEST(Expression, WholeNumbersAreWrittenAsPrintfWritesThem) {
    const struct {
        int from, to, step;
    } spans[] = {{-20'000'000, 20'000'000, 997},
                 {-3000, 3000, 1},
                 {9'990'000, 10'010'000, 1},
                 {-10'010'000, -9'990'000, 1},
                 {16'777'000, 16'778'000, 1}};
    char expected[32];
    for (const auto& span : spans) {
        for (int n = span.from; n <= span.to; n += span.step) {
            const float value = static_cast<float>(n);
            if (value == 0.0f) continue;
            std::snprintf(expected, sizeof expected, "%.7G", static_cast<double>(value));
            ASSERT_EQ(Expression::FormatNumber(value), expected) << n;
        }
    }
}

TEST(Expression, CheckDecimalsLeavesUnroundableValuesAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Expression::CheckDecimals(inf), inf);
    EXPECT_EQ(Expression::CheckDecimals(-inf), -inf);
    EXPECT_EQ(Expression::CheckDecimals(123456.7f), 123456.7f);
    EXPECT_TRUE(std::isnan(Expression::CheckDecimals(std::nanf(""))));
}

}  // namespace
}  // namespace calcora
