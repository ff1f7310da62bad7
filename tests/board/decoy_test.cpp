#include "board/decoy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace calcora {
namespace {

// Hands out the draws a case scripts and records the ranges asked for.
class ScriptedDraws final : public DecoyDraws {
  public:
    ScriptedDraws(std::deque<int> whole, std::deque<float> real)
        : whole_(std::move(whole)), real_(std::move(real)) {}

    int Range(int min, int max) override {
        asked.push_back("int " + std::to_string(min) + " " + std::to_string(max));
        EXPECT_FALSE(whole_.empty()) << "more whole-number draws than scripted";
        if (whole_.empty()) return min;
        const int v = whole_.front();
        whole_.pop_front();
        EXPECT_GE(v, min);
        EXPECT_LT(v, max);
        return v;
    }
    float Range(float min, float max) override {
        asked.push_back("real " + Trim(min) + " " + Trim(max));
        EXPECT_FALSE(real_.empty()) << "more real draws than scripted";
        if (real_.empty()) return min;
        const float v = real_.front();
        real_.pop_front();
        return v;
    }
    bool used() const { return whole_.empty() && real_.empty(); }

    std::vector<std::string> asked;

  private:
    static std::string Trim(float f) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
        return buffer;
    }
    std::deque<int> whole_;
    std::deque<float> real_;
};

TEST(Decoy, ScriptedDrawsGiveTheRuleResult) {
    const struct {
        const char* answer;
        std::deque<int> whole;  // signs: 0 minus, 1 plus
        std::deque<float> real;
        const char* decoy;
        std::vector<std::string> asked;
    } cases[] = {
        // Whole numbers: 5 - 7 drops below 1, so 20 to 39 is added.
        {"5", {0, 7, 25}, {}, "23", {"int 0 2", "int 1 20", "int 20 40"}},
        {"5", {1, 3}, {}, "8", {"int 0 2", "int 1 20"}},
        {"20", {0, 19}, {}, "1", {"int 0 2", "int 1 20"}},
        {"-3", {1, 2, 30}, {}, "29", {"int 0 2", "int 1 20", "int 20 40"}},
        // Decimals keep their count of decimals and round half to even.
        {"0.5", {0}, {0.15f}, "0.4", {"int 0 2", "real 0.1 0.2"}},
        {"0.30", {1}, {0.1f}, "0.40", {"int 0 2", "real 0.1 0.2"}},
        {"1.5", {1}, {0.2f}, "1.7", {"int 0 2", "real 0.1 0.2"}},
        {"2.5", {1}, {0.5f}, "3.0", {"int 0 2", "real 0.1 1"}},
        {"3.75", {0}, {0.25f}, "3.50", {"int 0 2", "real 0.1 1"}},
        {"4.5", {0}, {1.25f}, "3.2", {"int 0 2", "real 1 2"}},
        {"12.345", {1}, {1.5f}, "13.845", {"int 0 2", "real 1 2"}},
        // At or below 0 a second step from the same range is added.
        {"0.10", {0}, {0.2f, 0.15f}, "0.05", {"int 0 2", "real 0.1 0.2", "real 0.1 0.2"}},
        // The step counts with 7 significant digits of the float.
        {"0.1000000", {1}, {0.12345679f}, "0.2234568", {"int 0 2", "real 0.1 0.2"}},
        // Fractions: each part moves by 1 to 4, and starts again from the answer's part plus
        // 5 to 9 when it would drop to 0 or below.
        {"3/4",
         {0, 4, 7, 0, 4, 5},
         {},
         "10/9",
         {"int 0 2", "int 1 5", "int 5 10", "int 0 2", "int 1 5", "int 5 10"}},
        {"3/4", {1, 2, 0, 1}, {}, "5/3", {"int 0 2", "int 1 5", "int 0 2", "int 1 5"}},
        // Other answers keep their shape; the last run of digits moves like a whole number.
        {"7:30", {1, 5}, {}, "7:35", {"int 0 2", "int 1 20"}},
        {"1.234567E+08", {1, 5}, {}, "1.234567E+13", {"int 0 2", "int 1 20"}},
        {"abc", {4}, {}, "4", {"int 1 20"}},
        {"", {11}, {}, "11", {"int 1 20"}},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.whole, c.real);
        EXPECT_EQ(MakeDecoy(draws, c.answer), c.decoy) << c.answer;
        EXPECT_EQ(draws.asked, c.asked) << c.answer;
        EXPECT_TRUE(draws.used()) << c.answer;
    }
}

TEST(Decoy, DistinctDecoysSkipWhatTheBoardShows) {
    const struct {
        const char* answer;
        std::vector<std::string> shown;
        std::deque<int> whole;
        std::deque<float> real;
        const char* decoy;
    } cases[] = {
        // A free draw is kept as it is.
        {"1.83", {"1.99"}, {1}, {0.15f}, "1.98"},
        // A draw the board already shows is drawn again.
        {"1.83", {"1.98"}, {1, 0}, {0.15f, 0.12f}, "1.71"},
        {"17", {"20", "13"}, {1, 3, 0, 4, 0, 5}, {}, "12"},
        {"3/4", {"5/3"}, {1, 2, 0, 1, 0, 1, 1, 2}, {}, "2/6"},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws(c.whole, c.real);
        EXPECT_EQ(MakeDistinctDecoy(draws, c.answer, c.shown), c.decoy) << c.answer;
        EXPECT_TRUE(draws.used()) << c.answer;
    }
}

// When the rule's values are all on the board the nearest free texts by the last digit follow,
// never the answer, never a shown one, never 0 or below for an answer above 0.
TEST(Decoy, DistinctDecoysGoOnPastTheRulesValues) {
    const struct {
        const char* answer;
        int cubes;
    } cases[] = {
        {"0.5", 12}, {"2", 30}, {"3/4", 60}, {"0.05", 15}, {"1.99", 40}, {"7:30", 30},
    };
    for (const auto& c : cases) {
        Random random(3);
        std::vector<std::string> shown;
        for (int i = 0; i < c.cubes; ++i) {
            const std::string decoy = MakeDistinctDecoy(random, c.answer, shown);
            SCOPED_TRACE(std::string(c.answer) + " -> " + decoy);
            EXPECT_NE(decoy, c.answer);
            EXPECT_EQ(std::count(shown.begin(), shown.end(), decoy), 0);
            EXPECT_NE(decoy.front(), '-');
            if (decoy.find('.') != std::string::npos) {
                EXPECT_GT(std::stod(decoy), 0.0);
                // The answer's count of decimals.
                EXPECT_EQ(decoy.size() - decoy.find('.'),
                          std::string(c.answer).size() - std::string(c.answer).find('.'));
            }
            shown.push_back(decoy);
        }
    }
}

std::set<std::string> DecoysOf(const std::string& answer, int draws) {
    Random random(7);
    std::set<std::string> out;
    for (int i = 0; i < draws; ++i) out.insert(MakeDecoy(random, answer));
    return out;
}

std::set<std::string> Texts(std::initializer_list<int> ranges) {
    std::set<std::string> out;
    for (auto it = ranges.begin(); it != ranges.end(); it += 2) {
        for (int v = *it; v <= *(it + 1); ++v) out.insert(std::to_string(v));
    }
    return out;
}

TEST(Decoy, WholeNumberDecoysCoverExactlyTheRuleRange) {
    // 5 - 1..4 gives 1..4; 5 + 1..19 gives 6..24; 5 - 5..19 gives -14..0, then + 20..39.
    EXPECT_EQ(DecoysOf("5", 20000), Texts({1, 4, 6, 39}));
    // Far from 0 no wrap is needed.
    EXPECT_EQ(DecoysOf("100", 5000), Texts({81, 99, 101, 119}));
}

TEST(Decoy, DecimalDecoysStayInTheirBands) {
    EXPECT_EQ(DecoysOf("0.5", 4000), (std::set<std::string>{"0.3", "0.4", "0.6", "0.7"}));
    for (const std::string& d : DecoysOf("0.25", 4000)) {
        ASSERT_EQ(d.size(), 4u) << d;
        const double v = std::stod(d);
        EXPECT_TRUE((v >= 0.05 - 1e-9 && v <= 0.15 + 1e-9) ||
                    (v >= 0.35 - 1e-9 && v <= 0.45 + 1e-9))
            << d;
    }
}

TEST(Decoy, FractionDecoysCoverExactlyTheRuleRange) {
    std::set<std::string> numerators;
    std::set<std::string> denominators;
    for (const std::string& d : DecoysOf("3/4", 20000)) {
        const size_t bar = d.find('/');
        ASSERT_NE(bar, std::string::npos) << d;
        numerators.insert(d.substr(0, bar));
        denominators.insert(d.substr(bar + 1));
    }
    EXPECT_EQ(numerators, Texts({1, 2, 4, 7, 8, 12}));
    EXPECT_EQ(denominators, Texts({1, 3, 5, 8, 9, 13}));
}

}  // namespace
}  // namespace calcora
