#pragma once

namespace calcora {

class World;

// A story stage by chapter and stage, both counted from 1 where the campaign index is asked
// for, and the stars saved for it.
struct StoryBox {
    int difficulty = 0;
    int stage = 0;
    int stars = 0;

    StoryBox(int difficulty, int stage) : difficulty(difficulty), stage(stage) {}

    int GetDiff() const { return difficulty; }
    int GetStage() const { return stage; }
    int GetStoryLevel() const { return stage + difficulty * 8 - 8; }
    int GetStoryLevelArray() const { return GetStoryLevel() - 1; }

    // The saved stars of a stage: difficulty 0 Easy, 1 Medium, any other Hard; stage from 1.
    // A stage outside 1 to 8 has none, and writing it changes nothing.
    static void SetStars(World& world, int stars, int difficulty, int stage);
    static int GetStars(World& world, int difficulty, int stage);
};

}  // namespace calcora
