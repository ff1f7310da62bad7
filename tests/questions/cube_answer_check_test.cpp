#include "questions/cube_answer_check.h"

#include <gtest/gtest.h>

#include <string>

namespace calcora {
namespace {

TEST(CubeAnswerCheck, AcceptsWhatCubesShowWithAllDecoys) {
    for (const char* answer : {"0", "7", "12", "999", "9980", "0.1", "0.5", "3.5", "3.50", "12.25",
                               "97.99", "3/4", "4/5", "9990/12", "9995/9991"})
        EXPECT_EQ(CubeAnswerCheck::Problem(answer), std::nullopt) << answer;
}

TEST(CubeAnswerCheck, RefusesAnswersOrDecoysThatDoNotFit) {
    const struct {
        const char* answer;
        const char* reason;
    } cases[] = {
        {"-3", "is negative"},
        {"-0.5", "is negative"},
        {"", "cannot be shown"},
        {"12345", "cannot be shown"},
        {"3.3333", "cannot be shown"},
        {"123.5", "cannot be shown"},
        {"1.234568E+07", "cannot be shown"},
        {"NaN", "cannot be shown"},
        {"7:30", "cannot be shown"},
        {"1/2/3", "cannot be shown"},
        {"3/0", "divides by zero"},
        // A whole number's decoy can be 19 more.
        {"9981", "can be 10000"},
        // A decimal of 4 or more can move up by 2 and keeps its decimals.
        {"98.00", "can be 100.00"},
        {"98.5", "can be 100.5"},
        // Below 0.1 even the second step may leave the decoy under zero.
        {"0.09", "can be -0.01"},
        // Each part of a fraction can grow by 4, or by 5 to 9 from 4 and less.
        {"9996/7", "can be 10000 in a part"},
        {"3/9996", "can be 10000 in a part"},
    };
    for (const auto& c : cases) {
        const auto problem = CubeAnswerCheck::Problem(c.answer);
        ASSERT_TRUE(problem.has_value()) << c.answer;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
    }
}

TEST(CubeAnswerCheck, Layouts) {
    EXPECT_TRUE(CubeAnswerCheck::IsShowablePlain("-12"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowablePlain("-"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowablePlain("1.5"));
    EXPECT_TRUE(CubeAnswerCheck::IsShowableDecimal("0.0"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowableDecimal(".5"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowableDecimal("5."));
    EXPECT_FALSE(CubeAnswerCheck::IsShowableDecimal("1.2.3"));
    EXPECT_TRUE(CubeAnswerCheck::IsShowableFraction("1234/5678"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowableFraction("12345/6"));
    EXPECT_FALSE(CubeAnswerCheck::IsShowableFraction("/6"));
}

}  // namespace
}  // namespace calcora
