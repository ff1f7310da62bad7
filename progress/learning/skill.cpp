/*
 * Turns questions into sets of skills, one bit each, and maps skills to names and report keys
 * through one table indexed by the enum value. The set of a pattern grows in one pass over its
 * expression tokens, then from the marks in its values, its answer and its text. The bits are
 * or-ed together, so several sources may report the same skill. The operator test is shared with
 * the single-operator equations, and nothing is kept between calls.
 */
#include "progress/learning/skill.h"

#include <algorithm>
#include <cctype>

#include "questions/question.h"

namespace calcora {

namespace {

// Both views point at string literals, so what SkillName and SkillKey hand out stays valid for the
// whole run.
struct SkillWords {
    std::string_view name;
    std::string_view key;
};

// The rows must stand in the order of the Skill enum, because its value is the index. A new skill
// needs its row at the same place and a higher kSkillCount.
constexpr std::array<SkillWords, kSkillCount> kWords = {{
    {"Addition", "addition"},
    {"Subtraction", "subtraction"},
    {"Multiplication", "multiplication"},
    {"Division", "division"},
    {"Order of operations", "order_of_operations"},
    {"Rounding", "rounding"},
    {"Decimals", "decimals"},
    {"Fractions", "fractions"},
    {"Percentages", "percentages"},
}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// "3/4" or "#/4": a fraction written in the text, not a division sign in a sentence.
bool HoldsFraction(std::string_view text) {
    // Starts at 1 and stops before the last character so that both neighbours exist; "3 / 4" with
    // spaces does not count.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '/') continue;
        const char before = text[i - 1];
        const char after = text[i + 1];
        const bool left = before == '#' || std::isdigit(static_cast<unsigned char>(before));
        if (left && std::isdigit(static_cast<unsigned char>(after))) return true;
    }
    return false;
}

bool HoldsPercent(std::string_view text) {
    // Searched in a lower-case copy, so "Percent" counts too. The unsigned char parameter keeps
    // std::tolower defined for bytes above 127.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Contains(lower, "%") || Contains(lower, "percent");
}

}  // namespace

// Ascending enum order, whatever order the bits were set in.
std::vector<Skill> SkillsIn(SkillSet set) {
    std::vector<Skill> skills;
    for (int i = 0; i < kSkillCount; ++i) {
        if (HasSkill(set, static_cast<Skill>(i))) skills.push_back(static_cast<Skill>(i));
    }
    return skills;
}

// The skill must be one of the enum's values: the table is indexed without a range check.
std::string_view SkillName(Skill skill) {
    return kWords[static_cast<size_t>(skill)].name;
}

std::string_view SkillKey(Skill skill) {
    return kWords[static_cast<size_t>(skill)].key;
}

// The match is exact: "fractions" is found, "Fractions" gives nothing.
std::optional<Skill> SkillFromKey(std::string_view key) {
    for (int i = 0; i < kSkillCount; ++i) {
        if (kWords[static_cast<size_t>(i)].key == key) return static_cast<Skill>(i);
    }
    return std::nullopt;
}

SkillSet SkillsOfPattern(const Question& pattern, std::string_view answer) {
    return SkillsOfPattern(pattern.GetQuestionTemplate(), pattern.GetValues(),
                           pattern.GetMathExpression(), answer);
}

// Operators and brackets must be tokens of their own. For "R ( #1 / 6 + 0.4 )" the "R" sets
// Rounding, the bracket is ignored, "/" sets Division, and "+" and "0.4" are skipped, which leaves
// Rounding and Division.
SkillSet SkillsOfPattern(const std::string& questionTemplate,
                         const std::vector<std::string>& values,
                         const std::vector<std::string>& expression, std::string_view answer) {
    SkillSet set = 0;
    bool additive = false;
    bool multiplicative = false;
    bool rounding = false;
    bool brackets = false;
    for (size_t i = 0; i < expression.size(); ++i) {
        const std::string& token = expression[i];
        if (token == "R") {
            rounding = true;
            set |= SkillBit(Skill::Rounding);
            continue;
        }
        // The bracket after "R" belongs to the rounding group, not to the order of operations.
        if (token == "(" && !rounding) brackets = true;
        if (token == ")") rounding = false;
        // "R ( #1 / 6 + 0.4 )" rounds up: the nudge is how the file words it, not what the
        // learner works out.
        const bool nudge =
            rounding && i + 1 < expression.size() && Contains(expression[i + 1], ".");
        if (rounding && Contains(token, ".")) continue;
        if (nudge) continue;
        if (token == "+" || token == "-") additive = true;
        if (token == "*" || token == "/") multiplicative = true;
        // An operand or a bracket adds no bit here, as SkillsOfEquation gives 0 for it.
        set |= SkillsOfEquation(token);
        if (HoldsFraction(token)) set |= SkillBit(Skill::Fractions);
        if (Contains(token, ".")) set |= SkillBit(Skill::Decimals);
    }
    // "#1 + #2 * #3" mixes both kinds and needs the order of operations; "#1 + #2 - #3" without
    // brackets does not.
    if (brackets || (additive && multiplicative)) set |= SkillBit(Skill::OrderOfOperations);
    for (const std::string& value : values) {
        if (Contains(value, ".")) set |= SkillBit(Skill::Decimals);
        if (HoldsFraction(value)) set |= SkillBit(Skill::Fractions);
    }
    if (Contains(answer, ".")) set |= SkillBit(Skill::Decimals);
    if (HoldsFraction(answer)) set |= SkillBit(Skill::Fractions);
    if (HoldsFraction(questionTemplate)) set |= SkillBit(Skill::Fractions);
    if (HoldsPercent(questionTemplate)) set |= SkillBit(Skill::Percentages);
    return set;
}

SkillSet SkillsOfEquation(std::string_view op) {
    if (op == "+") return SkillBit(Skill::Addition);
    if (op == "-") return SkillBit(Skill::Subtraction);
    if (op == "*") return SkillBit(Skill::Multiplication);
    if (op == "/") return SkillBit(Skill::Division);
    return 0;
}

}  // namespace calcora
