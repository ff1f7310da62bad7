#include "flow/stage_table.h"

#include <array>

namespace calcora {

namespace {

// 20/3 and 13/3 minutes as the single-precision values the game has always used (6:40, 4:20).
constexpr float kTwentyThirds = 6.6666665f;
constexpr float kThirteenThirds = 4.3333335f;

constexpr std::array<StageRow, 8> kStoryStages = {{
    {6, kTwentyThirds, 1},
    {8, kThirteenThirds, 2},
    {8, kThirteenThirds, 3},
    {10, 5.0f, 4},
    {10, 5.0f, 5},
    {12, 6.0f, 6},
    {12, 6.0f, 7},
    {13, kTwentyThirds, 8},
}};

}  // namespace

std::optional<StageRow> StoryStageRow(int stage) {
    if (stage < 0 || stage >= static_cast<int>(kStoryStages.size())) return std::nullopt;
    return kStoryStages[static_cast<size_t>(stage)];
}

}  // namespace calcora
