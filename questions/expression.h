#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

// Evaluates the arithmetic of a question: infix tokens in, the answer text out. The answer is
// compared character for character with what the player assembles, so the text form is part of
// the contract. Stateless; every operation is a pure function of its arguments.
class Expression {
  public:
    // Results whose text is at most this long are left untouched by CheckDecimals.
    static constexpr int maxchars = 4;

    // The value's text after the decimal cut, or nothing when the tokens do not form an
    // expression (too few operands, unknown number text, a ")" without "(", no tokens) or the
    // value is infinite (a nonzero number divided by zero has no answer a player could give).
    static std::optional<std::string> EvaluateExpression(const std::vector<std::string>& tokens);

    // Shunting-yard; nothing when a ")" has no matching "(". An unmatched "(" stays in the
    // output, where EvaluatePostfix skips it.
    static std::optional<std::vector<std::string>> InfixToPosfix(
        const std::vector<std::string>& tokens);
    static std::optional<float> EvaluatePostfix(const std::vector<std::string>& postfix);

    // Cuts the value to the decimals that fit the answer's width. Values whose integer part has
    // six or more characters, and infinities, would need a negative number of decimals: they
    // are returned unchanged.
    static float CheckDecimals(float value);

    static float Calculate(std::string_view op, float n1, float n2);

    static bool IsOperator(std::string_view token);
    static bool IsParentheses(std::string_view token);
    static bool IsOpenParentheses(std::string_view token);
    static bool IsCloseParentheses(std::string_view token);
    static int GetOperatorPriority(std::string_view token);
    static bool HasHigherOrSamePriority(std::string_view op1, std::string_view op2);

    // General format with at most 7 significant digits ("2.5", "10", "1.234568E+07", "1E-05").
    // Negative zero is written "0": a player cannot tell the two apart. Non-finite values are
    // "NaN", "Infinity" and "-Infinity".
    static std::string FormatNumber(float value);
    // A whole-token number text with "." as decimal point; nothing for anything else,
    // including values beyond the float range.
    static std::optional<float> ParseNumber(std::string_view text);
    // Rounds to the given decimals, halves to the even neighbour, on the double value.
    static double RoundHalfEven(double value, int decimals);
};

}  // namespace calcora
