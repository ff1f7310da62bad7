/*
 * Turns the text of a right answer into a wrong one of the same form. MakeDecoy tries the strict
 * readings first (whole number, decimal, fraction) and falls back on the last run of digits. Sign,
 * step and, for a result of 0 or below, a correction are drawn in that order, which a scripted
 * DecoyDraws has to follow. Decimals are scaled 128-bit integers, which keeps binary rounding out
 * of the texts. MakeDistinctDecoy redraws until a text is free, then walks outward with Nearby,
 * which sorts answers into the same kinds.
 */
#include "board/decoy.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/random.h"

namespace calcora {

namespace {

using Wide = __int128;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number as the answer texts write it: an optional minus and digits, within 32 bits.
std::optional<int64_t> ParseWhole(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "7:30" yields 7 without an error;
    // the end check is what turns such a text away.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool Minus(DecoyDraws& draws) {
    return draws.Range(0, 2) == 0;
}

int64_t WholeDecoy(DecoyDraws& draws, int64_t v) {
    const bool minus = Minus(draws);
    const int64_t step = draws.Range(1, 20);
    int64_t decoy = minus ? v - step : v + step;
    // The correction (20 to 39) is larger than the step (1 to 19), so the result never lands back
    // on v, and for v of 0 or more it ends above 0: 3 - 5 = -2, plus 20 gives 18.
    if (decoy <= 0) decoy += draws.Range(20, 40);
    return decoy;
}

// An exact decimal value: mantissa × 10^-scale.
struct Decimal {
    Wide mantissa = 0;
    int scale = 0;
};

Wide PowerOfTen(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Writes the same value with more decimals, so scale must not be below d.scale: a negative
// difference would leave the mantissa as it is and change the value.
Decimal Rescaled(Decimal d, int scale) {
    d.mantissa *= PowerOfTen(scale - d.scale);
    d.scale = scale;
    return d;
}

Decimal Add(Decimal a, Decimal b, bool subtract) {
    const int scale = a.scale > b.scale ? a.scale : b.scale;
    a = Rescaled(a, scale);
    b = Rescaled(b, scale);
    return {subtract ? a.mantissa - b.mantissa : a.mantissa + b.mantissa, scale};
}

// Digits with one point, an optional leading minus; at most 30 digits so the value stays exact.
struct DecimalText {
    Decimal value;
    int64_t wholePart = 0;
};
std::optional<DecimalText> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    if (point == std::string_view::npos || text.find('.', point + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    // A lone point has no digits and is refused, while ".5" and "5." pass. Brought to scale 7,
    // which a step of 0.1 needs, 30 digits stay below 10^37 and fit in 128 bits.
    if (whole.size() + fraction.size() == 0 || whole.size() + fraction.size() > 30) {
        return std::nullopt;
    }
    DecimalText out;
    for (char c : whole) {
        if (!IsDigit(c)) return std::nullopt;
        out.value.mantissa = out.value.mantissa * 10 + (c - '0');
        // Beyond 4 the whole part only picks the largest step; keep it from growing.
        if (out.wholePart < 1000000) out.wholePart = out.wholePart * 10 + (c - '0');
    }
    for (char c : fraction) {
        if (!IsDigit(c)) return std::nullopt;
        out.value.mantissa = out.value.mantissa * 10 + (c - '0');
    }
    out.value.scale = static_cast<int>(fraction.size());
    // The whole part takes the sign too, so a negative answer falls into the below-2 class in
    // DecimalDecoy and gets the smallest steps.
    if (negative) {
        out.value.mantissa = -out.value.mantissa;
        out.wholePart = -out.wholePart;
    }
    return out;
}

// The float as a decimal of at most 7 significant digits.
Decimal FromFloat(float f) {
    char buffer[32];
    // Gives seven digits and an exponent: 0.15 prints as 1.500000e-01, so the mantissa is 1500000
    // and the scale 6 + 1 = 7. The loop skips whatever is not a digit, which drops the decimal
    // separator.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(f));
    Decimal d;
    int exponent = 0;
    const char* p = buffer;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p) {
        if (IsDigit(*p)) d.mantissa = d.mantissa * 10 + (*p - '0');
    }
    if (*p == 'e') exponent = std::atoi(p + 1);
    if (negative) d.mantissa = -d.mantissa;
    const int scale = 6 - exponent;
    if (scale >= 0) {
        d.scale = scale;
    } else {
        d.mantissa *= PowerOfTen(-scale);
    }
    return d;
}

// Rounds the magnitude and puts the sign back, since integer division cuts towards 0. An exact
// half goes to the even neighbour: 1.985 and 1.975 both become 1.98 at two decimals.
Decimal RoundHalfEven(Decimal d, int decimals) {
    if (d.scale <= decimals) return Rescaled(d, decimals);
    const Wide divisor = PowerOfTen(d.scale - decimals);
    const bool negative = d.mantissa < 0;
    const Wide magnitude = negative ? -d.mantissa : d.mantissa;
    Wide quotient = magnitude / divisor;
    const Wide remainder = magnitude % divisor;
    if (remainder * 2 > divisor || (remainder * 2 == divisor && quotient % 2 == 1)) ++quotient;
    return {negative ? -quotient : quotient, decimals};
}

// The value must not be negative: the loop would not run and the text would be empty.
// DecimalString therefore passes magnitudes and writes the sign itself.
std::string WideText(Wide value) {
    if (value == 0) return "0";
    std::string digits;
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    return digits;
}

// Exactly d.scale decimals; never a minus sign on zero.
std::string DecimalString(const Decimal& d) {
    const bool negative = d.mantissa < 0;
    const Wide magnitude = negative ? -d.mantissa : d.mantissa;
    const Wide unit = PowerOfTen(d.scale);
    std::string text = negative ? "-" : "";
    text += WideText(magnitude / unit);
    if (d.scale > 0) {
        std::string fraction = WideText(magnitude % unit);
        text += '.';
        // Restores the zeros WideText leaves out: 105 at scale 2 has 5 after the point, written as
        // 05. The remainder is below 10^scale, so the count of zeros cannot go negative.
        text += std::string(static_cast<size_t>(d.scale) - fraction.size(), '0') + fraction;
    }
    return text;
}

std::string DecimalDecoy(DecoyDraws& draws, const DecimalText& answer) {
    float low = 1.0f;
    float high = 2.0f;
    if (answer.wholePart < 2) {
        low = 0.1f;
        high = 0.2f;
    } else if (answer.wholePart <= 3) {
        low = 0.1f;
        high = 1.0f;
    }
    const bool minus = Minus(draws);
    Decimal decoy = Add(answer.value, FromFloat(draws.Range(low, high)), minus);
    // Checked before rounding, so the result can still show as the answer itself: 0.1 - 0.15 +
    // 0.12 is 0.07, which is 0.1 at one decimal. MakeDistinctDecoy turns such a text away.
    if (decoy.mantissa <= 0) decoy = Add(decoy, FromFloat(draws.Range(low, high)), false);
    return DecimalString(RoundHalfEven(decoy, answer.value.scale));
}

int64_t FractionPartDecoy(DecoyDraws& draws, int64_t part) {
    const bool minus = Minus(draws);
    const int64_t step = draws.Range(1, 5);
    const int64_t decoy = minus ? part - step : part + step;
    // Unlike in WholeDecoy, the second draw is added to the part itself and replaces the failed
    // step: 2 - 4 is below 0, so the result is 2 plus 5 to 9.
    return decoy <= 0 ? part + draws.Range(5, 10) : decoy;
}

std::optional<std::string> FractionDecoy(DecoyDraws& draws, std::string_view answer) {
    const size_t bar = answer.find('/');
    if (bar == std::string_view::npos) return std::nullopt;
    const auto numerator = ParseWhole(answer.substr(0, bar));
    const auto denominator = ParseWhole(answer.substr(bar + 1));
    if (!numerator || !denominator) return std::nullopt;
    const int64_t a = FractionPartDecoy(draws, *numerator);
    const int64_t b = FractionPartDecoy(draws, *denominator);
    return std::to_string(a) + "/" + std::to_string(b);
}

// Keeps the shape of a text the rules above do not cover, so the board can still be dealt.
std::string OtherDecoy(DecoyDraws& draws, std::string_view answer) {
    const size_t last = answer.find_last_of("0123456789");
    if (last == std::string_view::npos) return std::to_string(draws.Range(1, 20));
    // The run is cut to its last 18 digits, which fit in 64 bits; digits before them stay in the
    // prefix. For "7:30" the prefix is "7:" and the run 30.
    size_t first = last;
    while (first > 0 && IsDigit(answer[first - 1]) && last - first < 17) --first;
    int64_t run = 0;
    for (size_t i = first; i <= last; ++i) run = run * 10 + (answer[i] - '0');
    return std::string(answer.substr(0, first)) + std::to_string(WholeDecoy(draws, run)) +
           std::string(answer.substr(last + 1));
}

// The text k steps of the answer's last digit away (k may be negative), or none when that would
// be 0 or below for an answer above 0.
std::optional<std::string> Nearby(std::string_view answer, int64_t k) {
    if (const auto whole = ParseWhole(answer)) {
        const int64_t v = *whole + k;
        if (v <= 0 && *whole > 0) return std::nullopt;
        return std::to_string(v);
    }
    if (const auto decimal = ParseDecimal(answer)) {
        // One unit of the mantissa is one unit of the last decimal: 1.83 is 183 at scale 2, so k =
        // 1 gives 1.84.
        const Decimal d{decimal->value.mantissa + k, decimal->value.scale};
        if (d.mantissa <= 0 && decimal->value.mantissa > 0) return std::nullopt;
        return DecimalString(d);
    }
    const size_t bar = answer.find('/');
    if (bar != std::string_view::npos) {
        const auto numerator = ParseWhole(answer.substr(0, bar));
        if (numerator && ParseWhole(answer.substr(bar + 1))) {
            const int64_t a = *numerator + k;
            if (a <= 0) return std::nullopt;
            return std::to_string(a) + std::string(answer.substr(bar));
        }
    }
    const size_t last = answer.find_last_of("0123456789");
    if (last == std::string_view::npos)
        return k > 0 ? std::optional(std::to_string(k)) : std::nullopt;
    size_t first = last;
    while (first > 0 && IsDigit(answer[first - 1]) && last - first < 17) --first;
    int64_t run = 0;
    for (size_t i = first; i <= last; ++i) run = run * 10 + (answer[i] - '0');
    if (run + k < 0) return std::nullopt;
    return std::string(answer.substr(0, first)) + std::to_string(run + k) +
           std::string(answer.substr(last + 1));
}

class RandomDraws final : public DecoyDraws {
  public:
    explicit RandomDraws(Random& random) : random_(random) {}
    int Range(int min, int max) override { return random_.Range(min, max); }
    float Range(float min, float max) override { return random_.Range(min, max); }

  private:
    Random& random_;
};

}  // namespace

// Each reader takes the whole text or refuses it. "1.5/2" fails all three, as its numerator is no
// whole number, and so does a whole number beyond 32 bits; both go to OtherDecoy.
std::string MakeDecoy(DecoyDraws& draws, std::string_view answer) {
    if (const auto whole = ParseWhole(answer)) return std::to_string(WholeDecoy(draws, *whole));
    if (const auto decimal = ParseDecimal(answer)) return DecimalDecoy(draws, *decimal);
    if (auto fraction = FractionDecoy(draws, answer)) return *fraction;
    return OtherDecoy(draws, answer);
}

std::string MakeDecoy(Random& random, std::string_view answer) {
    RandomDraws draws(random);
    return MakeDecoy(draws, answer);
}

std::string MakeDistinctDecoy(DecoyDraws& draws, std::string_view answer,
                              const std::vector<std::string>& shown) {
    // The rule's second step can leave a small decimal below 0 (0.05 - 0.2 + 0.1): a minus
    // that only a decoy shows gives it away.
    const bool answerNegative = !answer.empty() && answer.front() == '-';
    auto free = [&](const std::string& text) {
        if (!answerNegative && !text.empty() && text.front() == '-') return false;
        return text != answer && std::find(shown.begin(), shown.end(), text) == shown.end();
    };
    // Enough tries that a rule with a dozen or more values left rarely runs out.
    constexpr int kDraws = 24;
    for (int i = 0; i < kDraws; ++i) {
        std::string decoy = MakeDecoy(draws, answer);
        if (free(decoy)) return decoy;
    }
    // Upward there is always a free text: the board shows only so many.
    for (int64_t k = 1;; ++k) {
        // Larger before smaller at each distance, and a step Nearby refuses is passed over: for an
        // answer of 1 the order is 2, 3, 4, as 0 and -1 are refused.
        for (const int64_t step : {k, -k}) {
            const auto text = Nearby(answer, step);
            if (text && free(*text)) return *text;
        }
    }
}

std::string MakeDistinctDecoy(Random& random, std::string_view answer,
                              const std::vector<std::string>& shown) {
    RandomDraws draws(random);
    return MakeDistinctDecoy(draws, answer, shown);
}

}  // namespace calcora
