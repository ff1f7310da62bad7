/*
 * Sorts an answer by its shape into whole number, decimal or fraction, then works out the most
 * extreme decoys of that kind and tests whether they still fit a cube. Problem checks the shape
 * before it calls a helper, and the helpers rely on that: they parse without checks of their own,
 * since the text is then known to be a few digits with at most one separator.
 */
#include "questions/cube_answer_check.h"

#include <algorithm>
#include <cstdio>

#include "questions/expression.h"

namespace calcora {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DigitsOfLength(std::string_view text, size_t maxLength) {
    return AllDigits(text) && text.size() <= maxLength;
}

// Rounds before printing because printf goes by the exact binary value: 0.15 to one decimal gives
// 0.2 here, while printf alone would give 0.1.
std::string DecimalText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals,
                  Expression::RoundHalfEven(value, decimals));
    return buffer;
}

std::optional<std::string> DecoyProblem(std::string_view answer, const std::string& decoy) {
    return "a decoy of " + std::string(answer) + " can be " + decoy + ", which a cube cannot show";
}

std::optional<std::string> WholeNumberProblem(std::string_view answer) {
    const long value = std::stol(std::string(answer));
    // Only the top end can fail: 9980 reaches 9999 and passes, 9981 reaches 10000 and is refused.
    // The wrap by up to 39 concerns answers of at most 19, which stay far below that.
    const std::string highest = std::to_string(value + 19);
    if (!CubeAnswerCheck::IsShowablePlain(highest)) return DecoyProblem(answer, highest);
    return std::nullopt;
}

std::optional<std::string> DecimalProblem(std::string_view answer) {
    const size_t point = answer.find('.');
    const int decimals = static_cast<int>(answer.size() - point - 1);
    const double value = std::stod(std::string(answer));
    const long whole = std::stol(std::string(answer.substr(0, point)));
    const double minStep = whole < 4 ? 0.1 : 1.0;
    const double maxStep = whole < 2 ? 0.2 : (whole < 4 ? 1.0 : 2.0);
    // A decoy that would drop to 0 or below gets a second step up, which may still leave it
    // below 0; decoys just above 0 show as zero.
    const double lowest =
        value - maxStep > 0 ? value - maxStep : std::min(0.0, value - maxStep + minStep);
    // For "3.5" the extremes are 2.5 and 4.5. "0.0" is refused because its lowest is -0.1, and
    // "99.5" because 101.5 has three digits before the point.
    for (const double extreme : {lowest, value + maxStep}) {
        const std::string text = DecimalText(extreme, decimals);
        if (!CubeAnswerCheck::IsShowableDecimal(text)) return DecoyProblem(answer, text);
    }
    return std::nullopt;
}

std::optional<std::string> FractionProblem(std::string_view answer) {
    const size_t bar = answer.find('/');
    for (const std::string_view part : {answer.substr(0, bar), answer.substr(bar + 1)}) {
        const long value = std::stol(std::string(part));
        // A step of up to 4 down can bring a part of 4 or less to 0, so such a part may go up by
        // as much as 9; a larger one rises by 4 at most. 9995 passes, 9996 does not.
        const std::string highest = std::to_string(value <= 4 ? value + 9 : value + 4);
        if (!DigitsOfLength(highest, 4)) return DecoyProblem(answer, highest + " in a part");
    }
    return std::nullopt;
}

}  // namespace

bool CubeAnswerCheck::IsShowablePlain(std::string_view text) {
    // The minus sign counts as one of the four characters: "-999" fits, "-1000" does not.
    if (text.empty() || text.size() > 4) return false;
    return AllDigits(text.front() == '-' ? text.substr(1) : text);
}

bool CubeAnswerCheck::IsShowableDecimal(std::string_view text) {
    const size_t point = text.find('.');
    if (point == std::string_view::npos) return false;
    return DigitsOfLength(text.substr(0, point), 2) && DigitsOfLength(text.substr(point + 1), 2);
}

bool CubeAnswerCheck::IsShowableFraction(std::string_view text) {
    const size_t bar = text.find('/');
    if (bar == std::string_view::npos) return false;
    return DigitsOfLength(text.substr(0, bar), 4) && DigitsOfLength(text.substr(bar + 1), 4);
}

std::optional<std::string> CubeAnswerCheck::Problem(std::string_view answer) {
    const std::string quoted = "answer \"" + std::string(answer) + "\"";
    // Has to come before the shape tests, as IsShowablePlain would accept "-5".
    if (!answer.empty() && answer.front() == '-') return quoted + " is negative";
    if (IsShowablePlain(answer)) return WholeNumberProblem(answer);
    if (IsShowableDecimal(answer)) return DecimalProblem(answer);
    if (IsShowableFraction(answer)) {
        if (std::stol(std::string(answer.substr(answer.find('/') + 1))) == 0)
            return quoted + " divides by zero";
        return FractionProblem(answer);
    }
    return quoted + " cannot be shown on a cube";
}

}  // namespace calcora
