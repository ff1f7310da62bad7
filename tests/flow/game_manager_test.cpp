#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include "flow/level_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "menus/game_clips.h"
#include "platform/audio.h"
#include "platform/ui/graphic.h"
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
        // Shown while the scene loads (after a chapter's last stage, once its card has been).
        ASSERT_TRUE(round.RunUntil([&] { return before->goLoading->activeSelf(); }, 4.0));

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

// The eighth stage of a chapter closes it: a short card comes before the next chapter's first
// stage loads. Any other stage, or a run of time attack, goes straight on.
TEST(GameManager, AChapterCardComesAfterTheEighthStageOnly) {
    const struct {
        int mode, difficulty, stage;
        const char* line;  // nullptr: no card
    } cases[] = {
        {1, 0, 7, "Chapter 1 done. On to chapter 2!"},
        {1, 1, 7, "Chapter 2 done. On to chapter 3!"},
        {1, 2, 7, "Chapter 3 done: the story is told!"},
        {1, 0, 6, nullptr},
        {1, 1, 0, nullptr},
        {3, 0, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " chapter " +
                     std::to_string(c.difficulty + 1) + " stage " + std::to_string(c.stage + 1));
        RoundWorld round;
        round.Play({.mode = c.mode, .difficulty = c.difficulty, .stage = c.stage});
        GameManager* game = GameManager::instance(*round.world);
        ASSERT_NE(game->goChapterComplete.get(), nullptr);
        Ref<GameObject> card = game->goChapterComplete;
        Ref<GameObject> loading = game->goLoading;
        EXPECT_FALSE(card->activeInHierarchy());
        game->StateNextLevel();
        round.Frame();
        if (!c.line) {
            EXPECT_FALSE(card->activeInHierarchy());
            EXPECT_TRUE(loading->activeSelf());
            continue;
        }
        EXPECT_TRUE(card->activeInHierarchy());
        EXPECT_EQ(game->ChapterCompleteText->text, c.line);
        // The card holds for a moment before the load begins, then gives way to it.
        round.RunUntil([] { return false; }, 2.0);
        EXPECT_TRUE(card && card->activeInHierarchy());
        EXPECT_FALSE(loading->activeSelf());
        ASSERT_TRUE(round.RunUntil([&] { return !card; }, 3.0));
        // Past the last chapter the stage number runs on past the campaign.
        EXPECT_EQ(LevelManager::instance(*round.world)->Level, c.difficulty == 2 ? 8 : 0);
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
