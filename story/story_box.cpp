/*
 * Reads and writes a stage's stars in the high-score list of its difficulty, both through one
 * bounds-checked lookup.
 */
#include "story/story_box.h"

#include "progress/level_highscore_save_data.h"
#include "progress/save_load.h"

namespace calcora {

namespace {

// Points into the loaded list, so SetStars changes the record in place; saving it is left to the
// caller. Stage 1 is entry 0, and null means no such record.
LevelHighscoreSaveData* Record(World& world, int difficulty, int stage) {
    auto* list =
        SaveLoad::Of(world).HighScores(difficulty == 0 || difficulty == 1 ? difficulty : 2);
    if (!list || stage < 1 || stage > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(stage - 1)];
}

}  // namespace

void StoryBox::SetStars(World& world, int stars, int difficulty, int stage) {
    if (LevelHighscoreSaveData* record = Record(world, difficulty, stage)) record->Stars = stars;
}

int StoryBox::GetStars(World& world, int difficulty, int stage) {
    const LevelHighscoreSaveData* record = Record(world, difficulty, stage);
    return record ? record->Stars : 0;
}

}  // namespace calcora
