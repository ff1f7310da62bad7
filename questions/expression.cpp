/*
 * Computes an arithmetic expression given as a list of tokens and returns the result as short
 * text. InfixToPosfix reorders the tokens so that priority and parentheses are settled,
 * EvaluatePostfix computes them in float on a stack, and CheckDecimals and FormatNumber shorten
 * the value and write it out. A step that cannot go on returns nothing, and EvaluateExpression
 * passes that on. No state is kept between calls.
 */
#include "questions/expression.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace calcora {

std::optional<std::string> Expression::EvaluateExpression(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return std::nullopt;
    const auto postfix = InfixToPosfix(tokens);
    if (!postfix) return std::nullopt;
    const auto value = EvaluatePostfix(*postfix);
    // Dividing a number other than 0 by 0 gives an infinity in float, which ends here as no
    // result.
    if (!value || std::isinf(*value)) return std::nullopt;
    return FormatNumber(CheckDecimals(*value));
}

// Numbers go straight to the output while operators wait on a stack until one of lower or equal
// priority, a closing parenthesis or the end releases them: 2 + 3 * 4 becomes 2 3 4 * +.
std::optional<std::vector<std::string>> Expression::InfixToPosfix(
    const std::vector<std::string>& tokens) {
    std::vector<std::string> stack;
    std::vector<std::string> output;
    for (const std::string& token : tokens) {
        if (IsOperator(token)) {
            // Releasing equal priority as well makes operators group from the left: 8 - 3 - 2
            // becomes 8 3 - 2 - and gives 3, not 7. An open parenthesis stops the release, so
            // operators outside it wait.
            while (!stack.empty() && !IsOpenParentheses(stack.back()) &&
                   HasHigherOrSamePriority(stack.back(), token)) {
                output.push_back(std::move(stack.back()));
                stack.pop_back();
            }
            stack.push_back(token);
        } else if (IsOpenParentheses(token)) {
            stack.push_back(token);
        } else if (IsCloseParentheses(token)) {
            while (!stack.empty() && !IsOpenParentheses(stack.back())) {
                output.push_back(std::move(stack.back()));
                stack.pop_back();
            }
            // The stack ran out before an open parenthesis turned up, so this closing one has no
            // partner.
            if (stack.empty()) return std::nullopt;
            stack.pop_back();
        } else {
            output.push_back(token);
        }
    }
    // An open parenthesis that was never closed moves to the output too. EvaluatePostfix passes
    // over it, so "( 2 + 3" still gives 5.
    while (!stack.empty()) {
        output.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return output;
}

std::optional<float> Expression::EvaluatePostfix(const std::vector<std::string>& postfix) {
    std::vector<float> stack;
    for (const std::string& token : postfix) {
        if (IsParentheses(token)) continue;
        if (IsOperator(token)) {
            // Every operator takes two values, so a minus sign as a token of its own before a
            // single number gives no result; a negative number has to come as one token.
            if (stack.size() < 2) return std::nullopt;
            // The right operand was pushed last and comes off first; swapped, 7 - 2 would give -5.
            const float n2 = stack.back();
            stack.pop_back();
            const float n1 = stack.back();
            stack.pop_back();
            stack.push_back(Calculate(token, n1, n2));
            continue;
        }
        const auto number = ParseNumber(token);
        if (!number) return std::nullopt;
        stack.push_back(*number);
    }
    if (stack.empty()) return std::nullopt;
    return stack.back();
}

// Shortens a value only when its text is longer than maxchars. The length of the integer part,
// minus sign included, decides how much of the fraction stays.
float Expression::CheckDecimals(float value) {
    const std::string text = FormatNumber(value);
    if (static_cast<int>(text.size()) <= maxchars) return value;
    const std::string integerPart = text.substr(0, text.find('.'));
    const int length = static_cast<int>(integerPart.size());
    // Three characters before the point leave no room for decimals, and the fraction is cut, not
    // rounded: 123.75678 becomes 123.
    if (length == 3) return ParseNumber(integerPart).value_or(value);
    // The integer part and the decimals share five characters: 12.34567 keeps three decimals and
    // becomes 12.346. A longer integer part leaves a negative count, and the value stays as it is.
    const int decimals = 5 - length;
    if (decimals < 0) return value;
    return static_cast<float>(RoundHalfEven(static_cast<double>(value), decimals));
}

float Expression::Calculate(std::string_view op, float n1, float n2) {
    if (op == "+") return n1 + n2;
    if (op == "-") return n1 - n2;
    if (op == "*") return n1 * n2;
    if (op == "/") return n1 / n2;
    return 0.0f;
}

bool Expression::IsOperator(std::string_view token) {
    return token == "+" || token == "-" || token == "*" || token == "/";
}

bool Expression::IsParentheses(std::string_view token) {
    return IsOpenParentheses(token) || IsCloseParentheses(token);
}

bool Expression::IsOpenParentheses(std::string_view token) {
    return token == "(";
}

bool Expression::IsCloseParentheses(std::string_view token) {
    return token == ")";
}

int Expression::GetOperatorPriority(std::string_view token) {
    if (token == "+" || token == "-") return 1;
    if (token == "*" || token == "/") return 2;
    return 0;
}

bool Expression::HasHigherOrSamePriority(std::string_view op1, std::string_view op2) {
    return GetOperatorPriority(op1) >= GetOperatorPriority(op2);
}

std::string Expression::FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";
    // Most values are whole numbers, which "%.7G" writes as plain digits below ten million;
    // printf's float path costs several times more, and every question drawn formats a few.
    if (std::abs(value) < 1e7f && value == std::trunc(value)) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr;
        return std::string(digits, end);
    }
    char buffer[32];
    // Gives up to seven significant digits without trailing zeros, so a third is "0.3333333". Ten
    // million and above may turn to exponent form, as 20000000 does with "2E+07".
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::optional<float> Expression::ParseNumber(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text left over after the number, as in "3x", gives nothing, and so does a leading plus or
    // space; a leading minus is read.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

double Expression::RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double rounded = std::floor(scaled);
    const double rest = scaled - rounded;
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The rest is measured up
    // from the floor, so this holds below 0 too: -2.5 has floor -3, which is odd, and becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    return rounded / scale;
}

}  // namespace calcora
