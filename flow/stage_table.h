#pragma once

#include <optional>

namespace calcora {

// What the level loader makes of one stage: its question count, its timer before the chapter's
// reduction, and the board layout number handed to the grid builder.
struct StageRow {
    int questions;
    float minutes;
    int layout;
};

// The row of a story stage 0 to 7 ("LEVELTOLOAD"); nothing for any other number, so an
// out-of-range stage never reads past the table.
std::optional<StageRow> StoryStageRow(int stage);

// The arena's one row.
inline constexpr StageRow kArenaStage{100, 3.0f, 1};

// The first stage of a time-attack run starts with this many minutes.
inline constexpr float kTimeAttackStartMinutes = 5.0f;

}  // namespace calcora
