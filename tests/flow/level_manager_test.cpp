/*
 * Checks what the level manager derives from the stored mode, difficulty and stage: the question
 * count, the round timer, the board and the cave. The first test creates the manager alone, while
 * the others start a whole round through RoundWorld and read the results from the managers, the
 * timer and the stored keys. Keys must be stored before the manager is created or the round
 * starts. Stages and modes outside the known range are covered too, since they leave some values
 * untouched.
 */
#include "flow/level_manager.h"

#include <gtest/gtest.h>

#include "board/grid_manager.h"
#include "board/saved_level.h"
#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

// The question count is written when the level manager is made, before anything reads it.
TEST(LevelManager, WritesTheStageQuestionCountAtCreation) {
    // Differs from every count the table expects to be written, so finding it afterwards proves
    // that the manager wrote nothing.
    constexpr int kLeftAlone = 42;
    const struct {
        int mode;
        int stage;
        int expected;
    } cases[] = {
        {1, 0, 6},   {1, 1, 8},          {1, 2, 8},           {1, 3, 10},         {1, 4, 10},
        {1, 5, 12},  {1, 6, 12},         {1, 7, 13},          {3, 0, 6},          {3, 7, 13},
        {2, 5, 100}, {1, 8, kLeftAlone}, {3, -1, kLeftAlone}, {0, 3, kLeftAlone},
    };
    // Modes 1 and 3 share the counts by stage, and mode 2 gets 100. Stage 8, stage -1 and mode 0
    // must leave the stored count alone.
    for (const auto& c : cases) {
        RoundWorld round;
        Prefs& prefs = round.world->prefs();
        prefs.SetInt(keys::kMode, c.mode);
        prefs.SetInt(keys::kLevelToLoad, c.stage);
        prefs.SetInt(keys::kNumOfQuestion, kLeftAlone);
        LevelManager* levels = nullptr;
        {
            // No frame is run: the count has to be there once this scope has closed.
            World::BuildScope scope(*round.world);
            levels = round.world->CreateObject("Levels")->AddComponent<LevelManager>();
        }
        EXPECT_EQ(prefs.GetInt(keys::kNumOfQuestion), c.expected)
            << "mode " << c.mode << " stage " << c.stage;
        // The stage is kept as stored, even when it is out of range, such as 8 or -1.
        EXPECT_EQ(levels->Level, c.stage);
    }
}

TEST(LevelManager, StageTimerByModeAndChapter) {
    const struct {
        int mode;
        int difficulty;
        int stage;
        float carriedMinutes;  // below 0: no "CarryOverTime"
        float seconds;
    } cases[] = {
        {1, 0, 0, -1, 400.0f}, {1, 0, 1, -1, 260.0f},   {1, 2, 2, -1, 140.00002f},
        {1, 1, 7, -1, 340.0f}, {1, 0, 3, -1, 300.0f},   {1, 2, 5, -1, 240.0f},
        {3, 0, 7, -1, 300.0f}, {3, 2, 4, 2.5f, 150.0f}, {3, 1, 0, 0.25f, 15.0f},
        {1, 0, 8, -1, 400.0f},  // out of range: stage 0's timer
        {2, 2, 0, -1, 180.0f},
    };
    for (const auto& c : cases) {
        RoundWorld round;
        // The key is stored only for rows that carry time over; the others test its absence.
        // Carried minutes become seconds, so 2.5 gives 150 and 0.25 gives 15, while a mode 3 row
        // without the key gets 300.
        if (c.carriedMinutes >= 0) {
            round.world->prefs().SetFloat(keys::kCarryOverTime, c.carriedMinutes);
        }
        round.Play({.mode = c.mode, .difficulty = c.difficulty, .stage = c.stage},
                   c.mode == 2 ? "GameScene2" : "GameScene");
        EXPECT_FLOAT_EQ(round.timer().fLevelStartTime, c.seconds)
            << "mode " << c.mode << " difficulty " << c.difficulty << " stage " << c.stage;
        // Starting the round only sets the time; the timer does not run yet.
        EXPECT_FALSE(round.timer().bIsTimerStarted);
    }
}

// The old level menu writes stage 8: the round plays stage 0's board and timer while the
// question count stays what it was.
TEST(LevelManager, StageEightPlaysStageZeroAndLeavesTheQuestionCount) {
    RoundWorld round;
    // Nine is not a count that any stage in the first test gets, so a rewrite would be noticed.
    round.world->prefs().SetInt(keys::kNumOfQuestion, 9);
    round.Play({.mode = 1, .difficulty = 0, .stage = 8});

    EXPECT_EQ(round.world->prefs().GetInt(keys::kNumOfQuestion), 9);
    // The level played falls back to 0, although the stored stage is 8.
    EXPECT_EQ(GameManager::instance(*round.world)->nCurrentLevel, 0);
    EXPECT_EQ(GameManager::instance(*round.world)->gamestate, eGameState::playing);
    GridManager& grid = *GridManager::instance(*round.world);
    EXPECT_EQ(grid.go_CubePrefab, GridManager::kLevel12Cube);
    // The board is layout 1 of the game's table; floor cells may carry an extra number.
    const SavedLevel& levels = *SavedLevel::instance(*round.world);
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            const BlockType drawn = levels.GetBlockType(1, x, y);
            // Every cell must hold a cube with a CubeNode, even where the layout is empty, because
            // neither pointer is checked.
            const BlockType built = grid.GridArray[x][y]->GetComponent<CubeNode>()->type;
            // This is the only difference allowed. Any other drawn block, or an empty cell built
            // as something else, has to match exactly.
            if (drawn == BlockType::empty && built == BlockType::normal) continue;
            EXPECT_EQ(built, drawn) << "cell " << x << "," << y;
        }
    }
    // The same time as the first row of the timer test, which is stage 0 of the first chapter.
    EXPECT_FLOAT_EQ(round.timer().fLevelStartTime, 400.0f);
    EXPECT_EQ(round.CubesShowingAnswer().size(), 1u);
}

TEST(LevelManager, AnUnknownModeBuildsNoBoard) {
    RoundWorld round;
    round.Play({.mode = 0, .difficulty = 0, .stage = 2});
    // The round still reaches the playing state, so code that runs during play can meet a scene
    // without cubes and with a start time of zero.
    EXPECT_EQ(GameManager::instance(*round.world)->gamestate, eGameState::playing);
    EXPECT_TRUE(GroundCubes(*round.world).empty());
    EXPECT_EQ(round.timer().fLevelStartTime, 0.0f);
}

TEST(LevelManager, CaveGlowAndExitTriggerAreSwitchedOnByTheScene) {
    RoundWorld round;
    round.Play({.mode = 1, .difficulty = 0, .stage = 4});
    LevelManager& levels = *LevelManager::instance(*round.world);
    GameObject* cave = levels.CaveObj.get();
    ASSERT_NE(cave, nullptr);
    // Guards the indexing below. The order of the children matters: the first is switched on by
    // CaveGlow and the second by CaveTriggerActive.
    ASSERT_EQ(cave->children().size(), 2u);
    EXPECT_FALSE(cave->children()[0]->activeSelf());
    EXPECT_FALSE(cave->children()[1]->activeSelf());
    levels.CaveGlow();
    EXPECT_TRUE(cave->children()[0]->activeSelf());
    // Each call may switch on its own child only, so the trigger stays off while the cave glows.
    EXPECT_FALSE(cave->children()[1]->activeSelf());
    levels.CaveTriggerActive();
    EXPECT_TRUE(cave->children()[1]->activeSelf());

    // The two numbers are world x and z; the height stays at 0.52. West stands for a turn of 270
    // degrees, compared with a small tolerance, unlike the position.
    levels.SetCave(2.0f, 6.0f, eFacingDirection::West);
    EXPECT_EQ(cave->transform().position(), glm::vec3(2.0f, 0.52f, 6.0f));
    EXPECT_NEAR(cave->transform().eulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace
}  // namespace calcora
