#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calcora {

// Whether a generated answer can stand on a number cube, together with every decoy the board
// derives from it. A cube lays out a plain number of up to four characters, a decimal with one
// or two digits on each side of the point, or a fraction of two parts of up to four digits.
// The decoys follow the board's re-deal rules: a whole number moves by 1 to 19 (wrapping up by
// 20 to 39 when it would drop to 0 or below), a decimal by a step of 0.1-0.2, 0.1-1 or 1-2
// depending on its whole part (a second step when it would drop to 0 or below) and keeps its
// count of decimals, each part of a fraction by 1 to 4 (5 to 9 up when it would drop to 0).
// The check looks at the extremes of those ranges, so it holds for every possible deal.
class CubeAnswerCheck {
  public:
    // Nothing when the answer and all its decoys can be shown; otherwise the reason. Negative
    // answers are refused: the game's questions never ask for one.
    static std::optional<std::string> Problem(std::string_view answer);

    // The cube layouts themselves, without looking at decoys.
    static bool IsShowablePlain(std::string_view text);
    static bool IsShowableDecimal(std::string_view text);
    static bool IsShowableFraction(std::string_view text);
};

}  // namespace calcora
