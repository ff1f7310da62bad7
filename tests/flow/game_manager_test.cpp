#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include "flow/level_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "menus/game_clips.h"
#include "platform/audio.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

TEST(GameManager, FirstFrameBuildsTheBoardHidesTheLoadingScreenAndPlays) {
    RoundWorld round;
    round.world->prefs().SetInt(keys::kBackgroundMusic, 1);
    round.SetKeys({.mode = 1, .difficulty = 0, .stage = 2});
    round.world->scenes().LoadScene("GameScene");
    round.Frame();
    GameManager& game = *GameManager::instance(*round.world);
    ASSERT_NE(game.goLoading.get(), nullptr);
    EXPECT_TRUE(game.goLoading->activeSelf());
    EXPECT_TRUE(GroundCubes(*round.world).empty());

    round.Frame();
    EXPECT_EQ(game.gamestate, eGameState::playing);
    EXPECT_EQ(game.nCurrentLevel, 2);
    EXPECT_FALSE(game.goLoading->activeSelf());
    EXPECT_FALSE(round.NumberCubes().empty());
    // The round's music, and never the menu's in between.
    AudioSource* music = round.world->Find("SoundSource")->GetComponent<AudioSource>();
    EXPECT_EQ(music->clip, clips::kBGMInGame);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(round.world->audio().CountPlayed(std::string(clips::kBGMMenu)), 0);
}

// The next-stage button: the stage keys move on and the scene loads again in the background.
TEST(GameManager, NextLevelAdvancesTheStageAndReloadsTheScene) {
    const struct {
        int difficulty, stage;
        int nextDifficulty, nextStage;
        int questions;  // of the reloaded scene
    } cases[] = {
        {0, 7, 1, 0, 6},
        {1, 7, 2, 0, 6},
        {0, 3, 0, 4, 10},
        {2, 7, 2, 8, 13},  // past the campaign: played as stage 0, the count left from stage 7
    };
    for (const auto& c : cases) {
        RoundWorld round;
        round.Play({.mode = 1, .difficulty = c.difficulty, .stage = c.stage});
        GameManager* before = GameManager::instance(*round.world);
        // A checked reference: the new scene's manager may reuse the old one's memory.
        Ref<GameManager> old = before;
        before->StateNextLevel();
        round.Frame();
        Prefs& prefs = round.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kDifficulty), c.nextDifficulty);
        EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), c.nextStage);
        EXPECT_EQ(before->gamestate, eGameState::playing);
        EXPECT_TRUE(before->goLoading->activeSelf());  // shown while the scene loads

        for (int i = 0; i < 10; ++i) round.Frame();
        GameManager* after = GameManager::instance(*round.world);
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(old);  // the reload destroyed the old scene's manager
        EXPECT_EQ(round.world->scenes().GetActiveScene().name, "GameScene");
        EXPECT_EQ(after->gamestate, eGameState::playing);
        EXPECT_EQ(LevelManager::instance(*round.world)->Level, c.nextStage);
        EXPECT_EQ(prefs.GetInt(keys::kNumOfQuestion), c.questions);
        EXPECT_EQ(round.CubesShowingAnswer().size(), 1u);
    }
}

TEST(GameManager, ArenaLoadsWithoutShowingTheLoadingScreen) {
    RoundWorld round;
    round.Play({.mode = 2, .difficulty = 0, .stage = 0}, "GameScene2");
    GameManager& game = *GameManager::instance(*round.world);
    game.StartRoutine(game.LoadAsynchronously("GameScene2"));
    round.Frame();
    EXPECT_FALSE(game.goLoading->activeSelf());
}

TEST(GameManager, RetryReloadsTheSceneWithTheKeysAsTheyAre) {
    RoundWorld round;
    round.Play({.mode = 1, .difficulty = 1, .stage = 5});
    PointSystem::instance(*round.world)->SetScore(300);
    Ref<GameManager> before = GameManager::instance(*round.world);
    before->StateRetry();
    round.Frame();  // the load happens at the end of this frame
    round.Frame();
    EXPECT_FALSE(before);
    EXPECT_NE(GameManager::instance(*round.world), nullptr);
    EXPECT_EQ(round.world->prefs().GetInt(keys::kDifficulty), 1);
    EXPECT_EQ(round.world->prefs().GetInt(keys::kLevelToLoad), 5);
    // The score keeper outlives the reload, but the retried stage starts its score again.
    EXPECT_EQ(PointSystem::instance(*round.world)->GetScore(), 0);
}

}  // namespace
}  // namespace calcora
