#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class Random;

// Where a decoy's random choices come from: the World's random source in a round, a script in
// a test. Whole numbers come from min to max - 1, real numbers from min to max.
class DecoyDraws {
  public:
    virtual ~DecoyDraws() = default;
    virtual int Range(int min, int max) = 0;
    virtual float Range(float min, float max) = 0;
};

// A wrong answer that looks like the right one, for a number cube that does not carry it:
// - a whole number v: v minus or plus 1 to 19; a result of 0 or below gets 20 to 39 added;
// - a decimal: plus or minus a step of 0.1 to 0.2 (whole part below 2), 0.1 to 1 (2 or 3) or
//   1 to 2 (4 and more), taken with at most 7 significant digits; a result of 0 or below gets a
//   second step added; rounded half to even to the answer's own count of decimals;
// - a fraction a/b: each part minus or plus 1 to 4; a part that drops to 0 or below becomes the
//   answer's part plus 5 to 9;
// - any other text (a time such as 7:30): its last run of digits moves as a whole number does,
//   the rest stays; a text without digits gives a whole number from 1 to 19.
// Decoys are not compared with the answer: an equivalent fraction still counts as wrong.
// The sign is drawn first (0 minus, 1 plus), then the step.
std::string MakeDecoy(DecoyDraws& draws, std::string_view answer);
std::string MakeDecoy(Random& random, std::string_view answer);

// A decoy that is neither the answer nor any text in `shown` (what the board's other number
// cubes show), so no two cubes of a board offer the same wrong value, and without a minus when
// the answer has none. The rule above is drawn again while it gives such a text; when the rule's
// few values near a small answer are all taken, the nearest free text by the answer's last digit is
// used (1.83: 1.84, 1.82, 1.85, ...).
std::string MakeDistinctDecoy(DecoyDraws& draws, std::string_view answer,
                              const std::vector<std::string>& shown);
std::string MakeDistinctDecoy(Random& random, std::string_view answer,
                              const std::vector<std::string>& shown);

}  // namespace calcora
