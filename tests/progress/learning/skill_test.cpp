// The skills a pattern of the question file exercises, read from lines as the file writes them.
#include "progress/learning/skill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/question_source.h"

namespace calcora {
namespace {

// Joins the skills into one set with a bit for each. Their order and any repeats make no
// difference, and an empty list gives 0.
SkillSet Of(std::initializer_list<Skill> skills) {
    SkillSet set = 0;
    for (Skill s : skills) set |= SkillBit(s);
    return set;
}

// One line of the question file in parts. Each # in the text takes the next entry of values, which
// the expression calls #1, #2 and so on. The answer is a sample, needed because some skills show
// only there.
struct PatternCase {
    const char* expression;  // the expression line's fields after "@", "_"-separated
    const char* text;
    std::vector<std::string> values;
    const char* answer;
    SkillSet expected;
};

TEST(Skills, AreReadFromTheExpressionTheAnswerAndTheMarksOfTheText) {
    const PatternCase cases[] = {
        {"#1_+_#2",
         "Mia has # stickers and # more.",
         {"5~40", "3~30"},
         "12",
         Of({Skill::Addition})},
        {"#1_+_#2_-_#3",
         "A jar held # marbles, # more, took #.",
         {"20~40", "5~20", "1~19"},
         "30",
         Of({Skill::Addition, Skill::Subtraction})},
        {"#1_-_#2_*_#3",
         "# minus # times #",
         {"50", "2", "3"},
         "44",
         Of({Skill::Subtraction, Skill::Multiplication, Skill::OrderOfOperations})},
        {"(_#1_+_#2_)_*_#3",
         "# and # in each of # rows",
         {"2", "3", "4"},
         "20",
         Of({Skill::Addition, Skill::Multiplication, Skill::OrderOfOperations})},
        // The rounding group's brackets are not the order of operations.
        {"R_(_#1_/_#2_)",
         "# sweets among # children, about how many?",
         {"20~60", "3~7"},
         "9",
         Of({Skill::Division, Skill::Rounding})},
        // Rounding up with a nudge is still only a division and a rounding.
        {"R_(_#1_/_6_+_0.4_)",
         "# eggs in boxes of 6: how many boxes?",
         {"7~40"},
         "4",
         Of({Skill::Division, Skill::Rounding})},
        {"42.2_-_#1",
         "A race of 42.2 km; # km run.",
         {"10.5~30.5"},
         "20.70",
         Of({Skill::Subtraction, Skill::Decimals})},
        {"#1_/_100",
         "A cyclist has finished #/100 of a race. As a decimal?",
         {"11~99"},
         "0.45",
         Of({Skill::Division, Skill::Decimals, Skill::Fractions})},
        {"7/10",
         "A jug is #/10 full and # more tenths go in.",
         {"3", "4"},
         "7/10",
         Of({Skill::Fractions})},
        {"#1_*_#2_/_100",
         "A school has #00 pupils and #% of them walk.",
         {"2~9", "10~60"},
         "60",
         Of({Skill::Multiplication, Skill::Division, Skill::Percentages})},
        {"100_-_#1_*_#2",
         "Battery at 100 percent drops # percent for # hours.",
         {"5", "2"},
         "90",
         Of({Skill::Subtraction, Skill::Multiplication, Skill::OrderOfOperations,
             Skill::Percentages})},
    };
    for (const PatternCase& c : cases) {
        // Split with the question source's own function, so the fields are cut here the way the
        // source cuts them.
        const std::vector<std::string> expression = QuestionSource::Str_split(c.expression, "_");
        EXPECT_EQ(SkillsOfPattern(c.text, c.values, expression, c.answer), c.expected)
            << c.expression << " / " << c.text;
    }
}

TEST(Skills, AnEquationIsTheSkillOfItsOperatorAndKeysReadBack) {
    EXPECT_EQ(SkillsOfEquation("+"), SkillBit(Skill::Addition));
    EXPECT_EQ(SkillsOfEquation("/"), SkillBit(Skill::Division));
    // An operator that is not known gives the empty set and no error.
    EXPECT_EQ(SkillsOfEquation("x"), 0);
    // Going through all the skills also shows that no two share a key, since one of them would
    // then read back as the other.
    for (int i = 0; i < kSkillCount; ++i) {
        const auto skill = static_cast<Skill>(i);
        EXPECT_EQ(SkillFromKey(SkillKey(skill)), skill);
    }
    // An unknown key gives no value at all, so it can't be mistaken for the first skill.
    EXPECT_FALSE(SkillFromKey("spelling").has_value());
}

}  // namespace
}  // namespace calcora
