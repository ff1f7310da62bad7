// The three end-of-round screens: what they show and what they settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/hud_round.h"
#include "menus/game_clips.h"
#include "menus/star_reward.h"
#include "progress/level_base.h"
#include "progress/save_load.h"

namespace calcora {
namespace {

using hud_test::HudRound;
using hud_test::RoundParts;

// Experience of one award at level 1 without power-ups.
int32_t AwardAtLevelOne() {
    return 4 * LevelBase::MaxHit(1.0f, 0);
}

class OutcomeTest : public ::testing::Test {
  protected:
    void Play(int mode, int stage, const char* scene, RoundParts parts = {}) {
        round = std::make_unique<HudRound>(parts);
        Prefs& prefs = round->world.prefs();
        prefs.SetInt(keys::kMode, mode);
        prefs.SetInt(keys::kDifficulty, 0);
        prefs.SetInt(keys::kLevelToLoad, stage);
        round->Load(scene);
        if (TaskController* tasks = TaskController::Instance(round->world)) {
            tasks->dt1.SetTask(mode == 1 ? "Complete 2 Story Mode Stages"
                                         : "Complete 2 Time Attack Runs");
            tasks->dt2.SetTask("Play 2 Bluetooth Matches");
        }
    }
    // A stopped round timer of `full` seconds that ran for `duration` seconds.
    void TimerRan(float full, float duration) const {
        TimerScript& timer = round->timer();
        timer.SetTimer(full / 60.0f);
        timer.fStartTime = 10.0f;
        timer.fStopTime = 10.0f + duration;
        timer.fLevelStartTime = 0.0f;
    }
    Prefs& prefs() const { return round->world.prefs(); }
    float Experience() const { return prefs().GetFloat(keys::kExperience); }
    float TaskCount(const char* task) const { return prefs().GetFloat(task); }
    float PanelScale(const char* panel) const {
        return round->Object(panel).transform().localScale.x;
    }
    // The panel grows by 0.05 a frame: full size on the 20th frame, not before.
    void ExpectZoom(const char* panel) const {
        EXPECT_EQ(PanelScale(panel), 0.0f);
        round->Frames(19);
        EXPECT_NEAR(PanelScale(panel), 0.95f, 1e-4f);
        round->Frame();
        EXPECT_EQ(PanelScale(panel), 1.0f);
        round->Frames(5);
        EXPECT_EQ(PanelScale(panel), 1.0f);
    }

    std::unique_ptr<HudRound> round;
};

TEST_F(OutcomeTest, StageClearAddsTheTimeBonusSavesTheRecordAndGivesExperience) {
    Play(1, 0, "GameScene");
    TimerRan(260.0f, 125.5f);
    round->points().SetScore(650);
    prefs().SetInt(keys::kExpDuring, 40);  // earned by the answers of the round
    const float experienceBefore = Experience();

    round->hud().StageClear();

    // truncate(0.5173 × 650) = 336
    EXPECT_EQ(round->points().GetScore(), 986);
    EXPECT_EQ(round->TextOf("SCscore"), "SCORE: 1086");
    EXPECT_EQ(round->TextOf("SCTime"), "TIME: 2 MINS 5 SECS ");
    const LevelHighscoreSaveData& record = SaveLoad::Of(round->world).HighScores(0)->at(0);
    EXPECT_EQ(record.Highscore, 1086);
    EXPECT_EQ(prefs().GetInt(keys::kNewLevel), 1);
    EXPECT_EQ(TaskCount("Complete 2 Story Mode Stages"), 1.0f);

    // 986 points give nine awards; the pop-up shows the whole round's experience.
    const int32_t gained = static_cast<int32_t>(Experience() - experienceBefore);
    EXPECT_EQ(gained, 9 * AwardAtLevelOne());
    EXPECT_TRUE(round->Shown("ExpReward"));
    EXPECT_EQ(round->TextOf("ExpRewardMessage"), "+" + std::to_string(40 + gained) + " Exp");
    EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 0);
    EXPECT_EQ(round->Played(clips::kHighscore), 1);
    EXPECT_EQ(round->Played(clips::kExpUp), 1);

    EXPECT_TRUE(round->Shown("StageClear"));
    ExpectZoom("StageClearPanel");
    // (986 + 100) ÷ 300 is more than three: every star is full.
    auto* stars = round->Object("Stars").GetComponent<StarReward>();
    ASSERT_EQ(stars->starslots.size(), 3u);
    for (const Ref<Image>& star : stars->starslots) EXPECT_EQ(star->sprite, stars->stars[1]);
}

TEST_F(OutcomeTest, StageClearStarsFollowTheScoreAfterTheBonus) {
    struct Case {
        int score;
        size_t full;
    };
    for (const Case c : {Case{200, 1}, Case{500, 2}, Case{800, 3}, Case{50, 0}}) {
        SCOPED_TRACE(c.score);
        Play(1, 2, "GameScene");
        TimerRan(260.0f, 260.0f);  // no time left over, no bonus
        round->points().SetScore(c.score);
        round->hud().StageClear();
        round->Frame();
        const auto* stars = round->Object("Stars").GetComponent<StarReward>();
        size_t full = 0;
        for (const Ref<Image>& star : stars->starslots) full += star->sprite == stars->stars[1];
        EXPECT_EQ(full, c.full);
    }
}

TEST_F(OutcomeTest, StageClearWithNothingScoredGivesNoExperience) {
    for (const int score : {0, -40}) {
        SCOPED_TRACE(score);
        Play(1, 0, "GameScene");
        TimerRan(260.0f, 100.0f);
        round->points().SetScore(score);
        prefs().SetInt(keys::kExpDuring, 12);
        const float experienceBefore = Experience();
        round->hud().StageClear();
        EXPECT_EQ(Experience(), experienceBefore);
        EXPECT_EQ(round->TextOf("ExpRewardMessage"), "+0 Exp");
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 0);
    }
}

TEST_F(OutcomeTest, StageClearWithoutALevelControllerStillSettlesTheRest) {
    Play(1, 0, "GameScene", {.player = true, .progress = false});
    TimerRan(260.0f, 125.5f);
    round->points().SetScore(650);
    round->hud().StageClear();
    EXPECT_EQ(round->TextOf("SCscore"), "SCORE: 1086");
    EXPECT_EQ(SaveLoad::Of(round->world).HighScores(0)->at(0).Highscore, 1086);
    EXPECT_TRUE(
        round->world.log().Contains("LevelController not present: skipped giving experience"));
    EXPECT_TRUE(
        round->world.log().Contains("TaskController not present: skipped counting the daily task"));
}

TEST_F(OutcomeTest, StageFailedTakesTheOverrunOffTheScoreAndSettlesNothing) {
    Play(1, 5, "GameScene");
    TimerRan(260.0f, 290.0f);
    round->points().SetScore(500);
    prefs().SetInt(keys::kExpDuring, 30);
    const float experienceBefore = Experience();

    round->hud().StageFailed();

    // (260 − 290) ÷ 260 × 500 = −57.7, cut to −57.
    EXPECT_EQ(round->points().GetScore(), 443);
    EXPECT_EQ(round->TextOf("SCscore2"), "SCORE: 443");
    EXPECT_EQ(round->TextOf("SCTime2"), "TIME: 4 MINS 50 SECS ");
    const GameObject& medals = round->Object("Medals");
    for (size_t stage = 0; stage < medals.children().size(); ++stage) {
        EXPECT_EQ(medals.children()[stage]->activeSelf(), stage == 5) << stage;
    }
    EXPECT_EQ(SaveLoad::Of(round->world).HighScores(0)->at(5).Highscore, 0);
    EXPECT_EQ(prefs().GetInt(keys::kNewLevel), 0);
    EXPECT_EQ(Experience(), experienceBefore);
    EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 30);
    EXPECT_EQ(TaskCount("Complete 2 Story Mode Stages"), 0.0f);
    EXPECT_TRUE(round->Shown("StageFailed"));
    ExpectZoom("StageFailedPanel");
}

TEST_F(OutcomeTest, StageFailedPastTheLastStageShowsNoMedal) {
    Play(1, 8, "GameScene");
    TimerRan(260.0f, 300.0f);
    round->hud().StageFailed();
    for (const GameObject* medal : round->Object("Medals").children()) {
        EXPECT_FALSE(medal->activeSelf());
    }
    EXPECT_TRUE(round->world.log().Contains("HUDButtonScript: no medal for stage 8"));
    EXPECT_TRUE(round->Shown("StageFailed"));
}

TEST_F(OutcomeTest, ArenaEndPaysCoinsAloneOrByTheMatchResult) {
    struct Case {
        const char* name;
        int own;
        int other;
        int coins;
        const char* player2;
        float matchTask;
    };
    const std::vector<Case> cases = {
        {"alone", 300, 0, 58, "Player 2: 0", 0},
        {"won", 400, 300, 89, "Player 2: 300", 1},
        {"tie", 300, 300, 58, "Player 2: 300", 1},
        {"lost", 200, 300, 26, "Player 2: 300", 1},
        {"negative alone", -30, 0, -5, "Player 2: 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(2, 0, "GameScene2");
        prefs().SetInt(keys::kScore, c.other);
        prefs().SetInt(keys::kCoins, 100);
        round->points().SetScore(c.own);

        round->hud().ClearEndless();

        EXPECT_EQ(round->TextOf("CoinRewardMessage"),
                  "+" + std::to_string(c.coins) + " Calculators");
        EXPECT_EQ(prefs().GetInt(keys::kCoins), 100 + c.coins);
        EXPECT_EQ(round->TextOf("Player1Text"), "Player 1: " + std::to_string(c.own));
        EXPECT_EQ(round->TextOf("Player2Text"), c.player2);
        EXPECT_EQ(TaskCount("Play 2 Bluetooth Matches"), c.matchTask);
        EXPECT_EQ(round->Played(clips::kCoinUp), 1);
        EXPECT_EQ(round->Played(clips::kHighscore), 1);
        EXPECT_TRUE(round->Shown("CoinReward"));
        ExpectZoom("ClearEndlessPanel");
    }
}

TEST_F(OutcomeTest, TimeAttackEndGivesExperienceAndKeepsTheBestRun) {
    struct Case {
        const char* name;
        int runScore;
        int best;
        int leftOverMatchScore;  // "Score" from an earlier Bluetooth match
        int awards;
        const char* player1;
    };
    const std::vector<Case> cases = {
        {"new best", 250, 200, 0, 2, "Highscore: 250"},
        {"equal is not better", 250, 250, 0, 2, "Highscore: 250"},
        {"below the best", 250, 300, 0, 2, "Highscore: 300"},
        {"nothing scored", 0, 300, 0, 0, "Highscore: 300"},
        {"after a match", 400, 100, 350, 4, "Highscore: 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(3, 4, "GameScene");
        prefs().SetInt(keys::k3Score, c.runScore);
        prefs().SetInt(keys::kHighscore, c.best);
        prefs().SetInt(keys::kScore, c.leftOverMatchScore);
        prefs().SetInt(keys::kCoins, 100);
        prefs().SetInt(keys::kExpDuring, 0);
        round->points().SetScore(c.runScore);
        const float experienceBefore = Experience();

        round->hud().ClearEndless();

        const int32_t gained = static_cast<int32_t>(Experience() - experienceBefore);
        EXPECT_EQ(gained, c.awards * AwardAtLevelOne());
        EXPECT_EQ(round->TextOf("CoinRewardMessage"),
                  c.awards == 0 ? "+0 Exp" : "+" + std::to_string(gained) + " Exp");
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 0);
        EXPECT_EQ(round->TextOf("Player1Text"), c.player1);
        EXPECT_EQ(round->TextOf("Player2Text"), "New Score: " + std::to_string(c.runScore));
        EXPECT_EQ(prefs().GetInt(keys::kHighscore), std::max(c.best, c.runScore));
        // A run pays no coins and is counted as a run, never as a match.
        EXPECT_EQ(prefs().GetInt(keys::kCoins), 100);
        EXPECT_EQ(round->Played(clips::kCoinUp), 0);
        EXPECT_EQ(TaskCount("Complete 2 Time Attack Runs"), 1.0f);
        EXPECT_EQ(TaskCount("Play 2 Bluetooth Matches"), 0.0f);
        EXPECT_EQ(round->Played(clips::kExpUp), 1);
        ExpectZoom("ClearEndlessPanel");
    }
}

TEST_F(OutcomeTest, EndScreensAdvanceTheMatchAndRunAchievements) {
    struct Case {
        const char* name;
        int mode;
        const char* scene;
        int own;    // round score, or the run's "3Score" in time attack
        int other;  // the other device's score
        int champion;
        int beatTheClock;
    };
    const std::vector<Case> cases = {
        {"match won", 2, "GameScene2", 400, 300, 1, 0},
        {"match tied", 2, "GameScene2", 300, 300, 0, 0},
        {"match lost", 2, "GameScene2", 200, 300, 0, 0},
        {"arena alone", 2, "GameScene2", 900, 0, 0, 0},
        {"run just short", 3, "GameScene", 1900, 0, 0, 0},
        {"run beats the clock", 3, "GameScene", 2000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundParts parts;
        parts.achievements = true;
        Play(c.mode, 0, c.scene, parts);
        prefs().SetInt(keys::kScore, c.other);
        prefs().SetInt(keys::k3Score, c.own);
        round->points().SetScore(c.own);

        round->hud().ClearEndless();

        EXPECT_EQ(round->AchievementProgress("Arena Champion"), c.champion);
        EXPECT_EQ(round->AchievementProgress("Beat the Clock"), c.beatTheClock);
    }
}

TEST_F(OutcomeTest, ARoundIsSettledOnceWhicheverScreenComesSecond) {
    struct Case {
        const char* name;
        void (HUDButtonScript::*first)();
        void (HUDButtonScript::*second)();
        const char* shown;
        const char* notShown;
    };
    const std::vector<Case> cases = {
        {"exit after the last answer", &HUDButtonScript::StageClear, &HUDButtonScript::StageClear,
         "StageClear", "StageFailed"},
        {"exit after the time ran out", &HUDButtonScript::StageFailed, &HUDButtonScript::StageClear,
         "StageFailed", "StageClear"},
        {"time out after the clear", &HUDButtonScript::StageClear, &HUDButtonScript::StageFailed,
         "StageClear", "StageFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(1, 0, "GameScene");
        TimerRan(260.0f, 125.5f);
        round->points().SetScore(650);
        (round->hud().*c.first)();
        const int score = round->points().GetScore();
        const int32_t record = SaveLoad::Of(round->world).HighScores(0)->at(0).Highscore;
        const float experience = Experience();
        (round->hud().*c.second)();
        EXPECT_EQ(round->points().GetScore(), score);
        EXPECT_EQ(SaveLoad::Of(round->world).HighScores(0)->at(0).Highscore, record);
        EXPECT_EQ(Experience(), experience);
        EXPECT_TRUE(round->Shown(c.shown));
        EXPECT_FALSE(round->Shown(c.notShown));
        EXPECT_TRUE(round->hud().RoundSettled());
    }
}

TEST_F(OutcomeTest, TheScreenButtonsReachTheRoundAndThePopUps) {
    Play(1, 0, "GameScene");
    TimerRan(260.0f, 125.5f);
    round->points().SetScore(650);
    round->hud().StageClear();
    round->Frames(25);
    round->Tap("ExpRewardClose");
    EXPECT_FALSE(round->Shown("ExpReward"));
    // This scene has no round state machine: the buttons say so instead of doing nothing.
    round->Tap("StageClearNext");
    round->Tap("StageClearRetry");
    EXPECT_EQ(
        round->world.log().CountContaining("GameManager not present: skipped the round button"), 2);
    round->Tap("StageClearMenu");
    EXPECT_TRUE(round->world.log().Contains("PauseMenu not present: skipped leaving the round"));
    EXPECT_EQ(round->content.nextButton, &round->Object("StageClearNext"));
}

}  // namespace
}  // namespace calcora
