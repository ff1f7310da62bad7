// Whole rounds through the real scenes, played by the bot only by tapping: the storyboard, the
// cubes, the pick button. The player's progress keepers are there, as in the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/cube_node.h"
#include "board/moving_cube.h"
#include "bot/autoplay_bot.h"
#include "bot/bot_board_view.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "progress/high_score_manager.h"
#include "progress/level_controller.h"
#include "progress/progress_keepers.h"
#include "progress/save_load.h"
#include "questions/number_redeal.h"
#include "scenes/scene_registry.h"
#include "support/bot_round.h"

namespace calcora {
namespace {

using round_test::Answered;
using round_test::BotRound;
constexpr float kFrame = round_test::kBotFrame;

TEST(BotRound, AStoryStageFromTheCountDownToTheStageClearScreen) {
    BotRound round(4, {.mode = 1, .difficulty = 0, .stage = 0});
    Prefs& prefs = round.world.prefs();
    LevelBase& levels = LevelController::Instance(round.world)->lb;
    const float experienceBefore = levels.GetCurrentExp();
    const float levelBefore = levels.GetLevel();
    ASSERT_TRUE(round.Play());
    ASSERT_EQ(round.bot.outcome()->rfind("stage-clear", 0), 0u) << *round.bot.outcome();

    // Four right answers, then the bonus for the time left on top of their points.
    ASSERT_EQ(round.answers.size(), 4u);
    EXPECT_EQ(round.Rights(), 4);
    const int score = round.Score();
    EXPECT_GT(score, 400);
    EXPECT_EQ(*round.bot.outcome(), "stage-clear score=" + std::to_string(score));
    EXPECT_EQ(round.hud().SCscore->text, "SCORE: " + std::to_string(score));
    EXPECT_EQ(round.hud().SCTime->text.rfind("TIME: 0 MINS ", 0), 0u) << round.hud().SCTime->text;

    // The stage's record, its stars, and the next stage opened.
    const LevelHighscoreSaveData& record = SaveLoad::Of(round.world).HighScores(0)->at(0);
    EXPECT_EQ(record.Highscore, score);
    const int q = score / HighScoreManager::scorePerStar;
    EXPECT_EQ(record.Stars, q > 2 ? 3 : (q >= 2 ? 2 : 1));
    EXPECT_EQ(prefs.GetInt(keys::kNewLevel), 1);
    EXPECT_EQ(SaveLoad::Of(round.world).savedMaxlevel.nMaxStageEasy, 1);

    // Behind the screen the stage's exit cave opens: its glow and its exit trigger.
    const GameObject* cave = LevelManager::instance(round.world)->CaveObj.get();
    ASSERT_NE(cave, nullptr);
    EXPECT_TRUE(cave->children().at(0)->activeSelf());
    EXPECT_TRUE(cave->children().at(1)->activeSelf());

    // The experience pop-up shows what the round gave.
    ASSERT_TRUE(round.hud().RewardGO2->activeInHierarchy());
    const std::string reward = BotRound::RewardText(*round.hud().RewardGO2);
    EXPECT_NE(reward, "+0 Exp");
    EXPECT_EQ(reward.back(), 'p');
    EXPECT_TRUE(levels.GetCurrentExp() > experienceBefore || levels.GetLevel() > levelBefore);
}

TEST(BotRound, AStageWhoseTimeRunsOutShowsTheFailedScreenAndSavesNothing) {
    BotRound round(4, {.mode = 1, .difficulty = 0, .stage = 0}, {.wrongRate = 1.0f});
    ASSERT_TRUE(round.Play());
    ASSERT_FALSE(round.answers.empty());
    EXPECT_EQ(round.Rights(), 0);
    EXPECT_EQ(round.bot.outcome()->rfind("stage-failed", 0), 0u) << *round.bot.outcome();
    EXPECT_TRUE(round.hud().StageFailedParentGO->activeInHierarchy());
    EXPECT_TRUE(round.hud().goMedal2->children().at(0)->activeSelf());
    EXPECT_FALSE(LevelManager::instance(round.world)->CaveObj->children().at(1)->activeSelf());
    EXPECT_FALSE(round.world.prefs().HasKey(keys::kNewLevel));
    EXPECT_EQ(SaveLoad::Of(round.world).savedMaxlevel.nMaxStageEasy, 0);
}

TEST(BotRound, ATimeAttackRunCarriesTimeAndScoreIntoEachNextStage) {
    BotRound round(2, {.mode = 3, .difficulty = 0, .stage = 0});
    Prefs& prefs = round.world.prefs();
    prefs.DeleteKey(keys::kCarryOverTime);
    prefs.SetInt(keys::k3Score, 0);
    GameManager* stage = GameManager::instance(round.world);
    int stagesStarted = 1;
    int checked = 0;
    // Each new stage's first frame: the clock and the score go on from where the last stopped.
    const bool played = round.Play([&] {
        GameManager* now = GameManager::instance(round.world);
        if (!now || now == stage || now->gamestate != eGameState::playing) return false;
        stage = now;
        ++stagesStarted;
        EXPECT_FLOAT_EQ(TimerScript::instance(round.world)->GetTime(),
                        prefs.GetFloat(keys::kCarryOverTime));
        EXPECT_EQ(round.Score(), prefs.GetInt(keys::kCarryOverScore));
        // The run's own tally counts every answer; the stage score was carried before the last
        // answer of the stage added its points.
        EXPECT_EQ(prefs.GetInt(keys::k3Score), 100 * round.Rights());
        EXPECT_EQ(round.Score(), 100 * round.Rights() - 100 * (stagesStarted - 1));
        EXPECT_LE(prefs.GetInt(keys::kLevelToLoad), 6);
        ++checked;
        return stagesStarted == 3;
    });
    ASSERT_TRUE(played);
    EXPECT_FALSE(round.bot.finished());
    EXPECT_EQ(checked, 2);
}

TEST(BotRound, AnArenaRoundAloneEndsWithItsCoins) {
    BotRound round(3, {.mode = 2, .difficulty = 0, .stage = 0});
    Prefs& prefs = round.world.prefs();
    const int coinsBefore = prefs.GetInt(keys::kCoins);
    ASSERT_TRUE(round.Play());
    ASSERT_EQ(round.bot.outcome()->rfind("end score=", 0), 0u) << *round.bot.outcome();
    EXPECT_GE(round.Rights(), 5);
    for (const Answered& a : round.answers) EXPECT_TRUE(a.right) << a.text;
    const int own = round.Score();
    EXPECT_EQ(own, 100 * round.Rights());
    const int coins = static_cast<int>(static_cast<float>(own) / 7.5f * 1.45f);
    EXPECT_EQ(round.hud().Player1Text->text, "Player 1: " + std::to_string(own));
    EXPECT_EQ(round.hud().Player2Text->text, "");
    EXPECT_EQ(BotRound::RewardText(*round.hud().RewardGO),
              "+" + std::to_string(coins) + " Calculators");
    EXPECT_EQ(prefs.GetInt(keys::kCoins), coinsBefore + coins);
}

// Below the height of a cube top the character is put back on a free cell at once.
TEST(BotRound, AFallOffTheBoardPutsThePlayerBackOnAFreeCube) {
    BotRound round(5, {.mode = 1, .difficulty = 0, .stage = 0});
    ASSERT_TRUE(round.Play([&] { return TimerScript::instance(round.world)->bIsTimerStarted; }));
    // Pushed off over the gap at (0, 5) of the first board, the character falls.
    GameObject& player = round.player().gameObject();
    round.player().Respawn(0.0f, 5.0f);
    bool fell = false;
    for (int i = 0; i < 120; ++i) {
        round.world.Tick(kFrame);
        fell = fell || player.transform().position().y < 1.4f;
        if (fell && CellAt(player.transform().position()) != glm::ivec2(0, 5)) break;
    }
    EXPECT_TRUE(fell);
    for (int i = 0; i < 60; ++i) round.world.Tick(kFrame);
    const glm::ivec2 cell = CellAt(player.transform().position());
    const CubeNode* landed = nullptr;
    for (CubeNode* cube : GroundCubes(round.world)) {
        if (CellAt(cube->transform().position()) == cell) landed = cube;
    }
    ASSERT_NE(landed, nullptr) << cell.x << "," << cell.y;
    EXPECT_EQ(landed->type, BlockType::empty);
    EXPECT_GT(player.transform().position().y, 1.0f);
    // The round goes on to its end from there.
    ASSERT_TRUE(round.Play());
    EXPECT_EQ(round.bot.outcome()->rfind("stage-clear", 0), 0u) << *round.bot.outcome();
}

// The character is put back before it falls as far as the volume under the board; the fall is
// paid for all the same, once per fall.
TEST(BotRound, AFallOffTheBoardCostsTenPointsAndShakesWhenVibrationIsOn) {
    const struct {
        int scoreBefore;
        int vibration;
        int scoreAfter;
        int vibrations;
    } cases[] = {{5, 1, -5, 1}, {0, 0, -10, 0}, {300, 1, 290, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreBefore);
        BotRound round(5, {.mode = 1, .difficulty = 0, .stage = 0});
        round.world.prefs().SetInt(keys::kVibration, c.vibration);
        ASSERT_TRUE(
            round.Play([&] { return TimerScript::instance(round.world)->bIsTimerStarted; }));
        PointSystem::instance(round.world)->SetScore(c.scoreBefore);
        GameObject& player = round.player().gameObject();
        round.player().Respawn(0.0f, 5.0f);  // over the gap at (0, 5) of the first board
        bool fell = false;
        for (int i = 0; i < 180; ++i) {
            round.world.Tick(kFrame);
            fell = fell || player.transform().position().y < 1.4f;
        }
        ASSERT_TRUE(fell);
        EXPECT_GT(player.transform().position().y, 1.0f);
        EXPECT_EQ(round.Score(), c.scoreAfter);
        EXPECT_EQ(round.world.device().vibrationCount(), c.vibrations);
    }
}

// On the sixth board the right-hand edge is an island that only the teleporters and one moving
// cube join. With the teleporters switched off, a player who starts there rides.
TEST(BotRound, WithTheTeleportersOffTheBotRidesAMovingCubeOffTheIsland) {
    BotRound round(2, {.mode = 1, .difficulty = 0, .stage = 5});
    ASSERT_TRUE(round.Play([&] { return TimerScript::instance(round.world)->bIsTimerStarted; }));
    for (GameObject* trigger : round.world.FindGameObjectsWithTag("TeleporterTrigger"))
        trigger->SetActive(false);
    round.player().Respawn(0.0f, 9.0f);
    // Played until the ride is over: carried from one end of the cube's path to the other.
    int framesRiding = 0;
    glm::ivec2 boarded{-1}, left{-1};
    ASSERT_TRUE(round.Play([&] {
        const GameObject* under = round.player().gameObject().parent();
        const bool riding = under && under->GetComponent<MovingCube>() &&
                            !under->GetComponent<MovingCube>()->HasReached;
        if (riding && framesRiding++ == 0) boarded = CellAt(under->transform().position());
        if (!riding && framesRiding > 0) left = CellAt(round.player().transform().position());
        return framesRiding > 0 && !riding;
    }));
    EXPECT_GT(framesRiding, 30);
    EXPECT_GE(glm::distance(glm::vec2(boarded), glm::vec2(left)), 3.0f);
    EXPECT_FALSE(round.bot.finished());
}

TEST(BotRound, TeleportersCarryTheBotAcrossTheSixthBoard) {
    BotRound round(1, {.mode = 1, .difficulty = 0, .stage = 5});
    ASSERT_TRUE(round.Play([&] { return TimerScript::instance(round.world)->bIsTimerStarted; }));
    std::vector<glm::ivec2> teleporters;
    for (GameObject* t : round.world.FindGameObjectsWithTag("Teleporter"))
        teleporters.push_back(CellAt(t->transform().position()));
    ASSERT_EQ(teleporters.size(), 2u);
    auto isTeleporter = [&](glm::ivec2 c) { return c == teleporters[0] || c == teleporters[1]; };
    int teleports = 0;
    glm::vec3 last = round.player().transform().position();
    ASSERT_TRUE(round.Play([&] {
        const glm::vec3 now = round.player().transform().position();
        // A jump of more than a cell in one frame, onto the other teleporter.
        if (glm::distance(glm::vec2(now.x, now.z), glm::vec2(last.x, last.z)) > 1.5f &&
            isTeleporter(CellAt(now)))
            ++teleports;
        last = now;
        return false;
    }));
    EXPECT_GE(teleports, 1);
    EXPECT_EQ(round.bot.outcome()->rfind("stage-clear", 0), 0u) << *round.bot.outcome();
}

TEST(BotRound, AWrongAnswerSlowsTheCharacterForThreeSeconds) {
    BotRound round(6, {.mode = 1, .difficulty = 0, .stage = 0}, {.wrongRate = 1.0f});
    PlayerControl* player = nullptr;
    ASSERT_TRUE(round.Play([&] {
        player = PlayerControl::OnPlayer(round.world);
        return !round.answers.empty();
    }));
    ASSERT_FALSE(round.answers[0].right);
    EXPECT_FLOAT_EQ(player->fSpeed, PlayerControl::kWalkSpeed / 2.0f);
    // The character stands still while the slow-down runs its course.
    int slowFrames = 1;
    for (int i = 0; i < 300 && player->fSpeed != PlayerControl::kWalkSpeed; ++i) {
        round.world.Tick(kFrame);
        if (player->fSpeed != PlayerControl::kWalkSpeed) ++slowFrames;
    }
    EXPECT_EQ(player->fSpeed, PlayerControl::kWalkSpeed);
    EXPECT_NEAR(slowFrames * kFrame, 3.0f, 2 * kFrame);
}

}  // namespace
}  // namespace calcora
