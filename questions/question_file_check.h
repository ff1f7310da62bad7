#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

struct QuestionGroupReport {
    std::string name;
    int patterns = 0;
};

struct QuestionFileReport {
    std::vector<QuestionGroupReport> groups;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

// Checks a question file before it ships: it must load, hold at least the three difficulty
// groups with enough patterns each, and every answer that a pattern can produce, and every
// decoy of it, must fit on a cube. Patterns are sampled with a fixed seed, so a report can be
// reproduced.
class QuestionFileCheck {
  public:
    static constexpr int kMinGroups = 3;
    static constexpr int kMinPatterns = 40;

    static QuestionFileReport Run(std::string_view text, int samples, uint64_t seed);
};

}  // namespace calcora
