#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class Question;

// What a question exercises, as a learner and a parent name it. The numbers are stored in the
// answer records: new skills go at the end.
enum class Skill : uint8_t {
    Addition = 0,
    Subtraction,
    Multiplication,
    Division,
    OrderOfOperations,
    Rounding,
    Decimals,
    Fractions,
    Percentages,
};
inline constexpr int kSkillCount = 9;

// A set of skills, one bit per Skill.
using SkillSet = uint16_t;
constexpr SkillSet SkillBit(Skill skill) {
    return static_cast<SkillSet>(1u << static_cast<unsigned>(skill));
}
constexpr bool HasSkill(SkillSet set, Skill skill) {
    return (set & SkillBit(skill)) != 0;
}
std::vector<Skill> SkillsIn(SkillSet set);

// "Fractions", "Order of operations": how the room and the report name a skill.
std::string_view SkillName(Skill skill);
// The lower-case word used as a key in the report ("order_of_operations").
std::string_view SkillKey(Skill skill);
std::optional<Skill> SkillFromKey(std::string_view key);

// The skills of a pattern of the question file, read from its expression (the operators, a
// rounding group, brackets or a mix of operators that needs the order of operations), the form
// of the answer it gave (a decimal, a fraction) and the marks of its text and values ("#/4",
// "%", "percent", a decimal range).
SkillSet SkillsOfPattern(const Question& pattern, std::string_view answer);
SkillSet SkillsOfPattern(const std::string& questionTemplate,
                         const std::vector<std::string>& values,
                         const std::vector<std::string>& expression, std::string_view answer);

// The skill an arena equation exercises: its operator.
SkillSet SkillsOfEquation(std::string_view op);

}  // namespace calcora
