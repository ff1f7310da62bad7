// What a round earns when it ends, settled without the HUD that shows it.
#include "hud/round_settlement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hud/outcome_round.h"
#include "progress/save_load.h"

namespace calcora {
namespace {

using hud_test::AwardAtLevelOne;
using hud_test::RoundParts;

// Only the HUD is switched off; the other parts keep their defaults.
constexpr RoundParts kNoHud{.hud = false};

// Adds the object under test to the shared round set-up. The settlement remembers that it has
// settled, so tests that play several rounds assign a fresh one before each ending.
class RoundSettlementTest : public hud_test::OutcomeRound {
  protected:
    // Reads the saved record and not the score in the scene, so it shows what would outlast the
    // round. at() throws for a stage beyond the list instead of reading past it.
    int32_t StageRecord(int stage) const {
        return SaveLoad::Of(round->world).HighScores(0)->at(static_cast<size_t>(stage)).Highscore;
    }

    RoundSettlement settlement;
};

TEST(RoundSettlementText, TimeIsWholeMinutesAndTheSecondsLeftWithoutSign) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c :
         {Case{125.5f, "TIME: 2 MINS 5 SECS "}, Case{59.99f, "TIME: 0 MINS 59 SECS "},
          Case{0.0f, "TIME: 0 MINS 0 SECS "}, Case{-75.0f, "TIME: -1 MINS 15 SECS "}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(RoundSettlement::TimeText(c.seconds), c.text);
    }
}

// The bonus is the unused share of the timer times the score, cut toward zero. With 125.5 of 260
// seconds used, 650 gains 336 and settles at 986. The score line and the record show 100 more,
// 1086, while the point system keeps 986. Awards are counted per full hundred of the settled
// score: 986 gives 9, where 1086 would have given 10.
TEST_F(RoundSettlementTest, StageClearAddsTheTimeBonusSavesTheRecordAndGivesExperience) {
    struct Case {
        const char* name;
        int score;
        float duration;  // of a 260 s timer
        int expDuring;   // earned by the answers of the round
        int settledScore;
        const char* scoreLine;
        const char* timeLine;
        int awards;
    };
    const std::vector<Case> cases = {
        // truncate(0.5173 × 650) = 336
        {"time left over", 650, 125.5f, 40, 986, "SCORE: 1086", "TIME: 2 MINS 5 SECS ", 9},
        {"no time left", 200, 260.0f, 0, 200, "SCORE: 300", "TIME: 4 MINS 20 SECS ", 2},
        {"below one award", 99, 260.0f, 5, 99, "SCORE: 199", "TIME: 4 MINS 20 SECS ", 0},
        {"nothing scored", 0, 100.0f, 12, 0, "SCORE: 100", "TIME: 1 MINS 40 SECS ", 0},
        // truncate(0.6154 × −40) = −24
        {"below nothing", -40, 100.0f, 12, -64, "SCORE: 36", "TIME: 1 MINS 40 SECS ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a round with clean progress. The second expects a record of 300 right
        // after one that saved 1086, and the task count must be 1 each time.
        Play(1, 0, "GameScene", kNoHud);
        TimerRan(260.0f, c.duration);
        round->points().SetScore(c.score);
        prefs().SetInt(keys::kExpDuring, c.expDuring);
        // Experience is judged by its growth, so the starting amount does not matter.
        const float experienceBefore = Experience();
        // Without a fresh settlement the second case would count as already settled and return no
        // result.
        settlement = {};

        const std::optional<StageClearResult> result = settlement.StageClear(round->world);

        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(round->points().GetScore(), c.settledScore);
        EXPECT_EQ(result->scoreLine, c.scoreLine);
        EXPECT_EQ(result->timeLine, c.timeLine);
        // The record holds what the screen shows, the last answer's points included.
        EXPECT_EQ(StageRecord(0), c.settledScore + 100);
        EXPECT_EQ(TaskCount("Complete 2 Story Mode Stages"), 1.0f);
        const int32_t gained = static_cast<int32_t>(Experience() - experienceBefore);
        EXPECT_EQ(gained, c.awards * AwardAtLevelOne());
        // The whole round's experience, or nothing at all for a round that scored nothing.
        EXPECT_EQ(result->expMessage, c.settledScore > 0
                                          ? "+" + std::to_string(c.expDuring + gained) + " Exp"
                                          : std::string("+0 Exp"));
        // The count is cleared in every case, even when the message shows nothing, so it cannot be
        // added to the next round.
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 0);
        EXPECT_TRUE(settlement.Settled());
    }
}

// Experience and the daily task depend on controllers that may be absent. Each is then skipped
// with its own log line, while the score, the time bonus and the record come out as in the full
// round.
TEST_F(RoundSettlementTest, StageClearWithoutTheProgressControllersStillSettlesTheRest) {
    Play(1, 0, "GameScene", {.hud = false, .player = true, .progress = false});
    TimerRan(260.0f, 125.5f);
    round->points().SetScore(650);
    const std::optional<StageClearResult> result = settlement.StageClear(round->world);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->scoreLine, "SCORE: 1086");
    EXPECT_EQ(StageRecord(0), 1086);
    EXPECT_TRUE(
        round->world.log().Contains("LevelController not present: skipped giving experience"));
    EXPECT_TRUE(
        round->world.log().Contains("TaskController not present: skipped counting the daily task"));
}

// Uses the same bonus rule as a clear, but without the extra 100 on the score line: 300 points
// with half of the 260 seconds left gain 150 and show as 450. The records, the experience, its
// running count, the new level and the daily task must stay untouched.
TEST_F(RoundSettlementTest, StageFailedAddsTheBonusAndSettlesNothingElse) {
    struct Case {
        const char* name;
        int stage;
        int score;
        float duration;  // of a 260 s timer
        int settledScore;
        const char* timeLine;
    };
    const std::vector<Case> cases = {
        // (260 − 290) ÷ 260 × 500 = −57.7, cut to −57.
        {"overran", 5, 500, 290.0f, 443, "TIME: 4 MINS 50 SECS "},
        {"time left over", 2, 300, 130.0f, 450, "TIME: 2 MINS 10 SECS "},
        {"past the last stage", 8, 100, 260.0f, 100, "TIME: 4 MINS 20 SECS "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(1, c.stage, "GameScene", kNoHud);
        TimerRan(260.0f, c.duration);
        round->points().SetScore(c.score);
        // A count other than zero, so that clearing it by mistake would show. A failed stage
        // leaves it at 30, where a clear resets it.
        prefs().SetInt(keys::kExpDuring, 30);
        const float experienceBefore = Experience();
        settlement = {};

        const std::optional<StageFailedResult> result = settlement.StageFailed(round->world);

        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(round->points().GetScore(), c.settledScore);
        EXPECT_EQ(result->scoreLine, "SCORE: " + std::to_string(c.settledScore));
        EXPECT_EQ(result->timeLine, c.timeLine);
        EXPECT_EQ(result->stage, c.stage);
        for (int stage = 0; stage < 8; ++stage) EXPECT_EQ(StageRecord(stage), 0) << stage;
        EXPECT_EQ(prefs().GetInt(keys::kNewLevel), 0);
        EXPECT_EQ(Experience(), experienceBefore);
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 30);
        EXPECT_EQ(TaskCount("Complete 2 Story Mode Stages"), 0.0f);
    }
}

// The other device's score decides the kind of ending: 0 means a run alone, with no second line
// and no match counted. For the same 300 points a tie pays 58 coins, as playing alone does. A
// negative score takes coins away, so −30 turns a balance of 100 into 95.
TEST_F(RoundSettlementTest, ArenaEndPaysCoinsAloneOrByTheMatchResult) {
    struct Case {
        const char* name;
        int own;
        int other;
        int coins;
        const char* player2;
        float matchTask;
    };
    const std::vector<Case> cases = {
        {"alone", 300, 0, 58, "", 0},
        {"won", 400, 300, 89, "Player 2: 300", 1},
        {"tie", 300, 300, 58, "Player 2: 300", 1},
        {"lost", 200, 300, 26, "Player 2: 300", 1},
        {"negative alone", -30, 0, -5, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(2, 0, "GameScene2", kNoHud);
        // This preference carries the other player's score, while the own score comes from the
        // point system below.
        prefs().SetInt(keys::kScore, c.other);
        // A known balance, so the payment can be checked as an exact sum afterwards.
        prefs().SetInt(keys::kCoins, 100);
        prefs().SetInt(keys::kExpDuring, 20);
        round->points().SetScore(c.own);
        const float experienceBefore = Experience();
        settlement = {};

        const std::optional<RunEndResult> result = settlement.RunEnd(round->world);

        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->paidCoins);
        EXPECT_EQ(result->rewardMessage, "+" + std::to_string(c.coins) + " Calculators");
        EXPECT_EQ(prefs().GetInt(keys::kCoins), 100 + c.coins);
        EXPECT_EQ(result->player1Line, "Player 1: " + std::to_string(c.own));
        EXPECT_EQ(result->player2Line, c.player2);
        EXPECT_EQ(TaskCount("Play 2 Bluetooth Matches"), c.matchTask);
        EXPECT_EQ(TaskCount("Complete 2 Time Attack Runs"), 0.0f);
        // Coins instead of experience: the round's count is left alone.
        EXPECT_EQ(Experience(), experienceBefore);
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 20);
    }
}

// Awards again go by full hundreds, here of the run's score with no bonus: 250 gives 2 and 99
// gives none. The first line shows the best score after the run has been compared with it, and the
// second shows the new one, so a run of 250 against a best of 300 lists both numbers.
TEST_F(RoundSettlementTest, TimeAttackEndGivesExperienceAndKeepsTheBestRun) {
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
        {"below one award", 99, 300, 0, 0, "Highscore: 300"},
        {"nothing scored", 0, 300, 0, 0, "Highscore: 300"},
        {"after a match", 400, 100, 350, 4, "Highscore: 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(3, 4, "GameScene", kNoHud);
        // The run's score is kept both in this preference and in the point system. The test sets
        // the two alike, as it does not tell which one a given line is read from.
        prefs().SetInt(keys::k3Score, c.runScore);
        prefs().SetInt(keys::kHighscore, c.best);
        // In the last case a match score of 350 is still stored. The run must neither show it as a
        // second player nor pay coins for it.
        prefs().SetInt(keys::kScore, c.leftOverMatchScore);
        prefs().SetInt(keys::kCoins, 100);
        prefs().SetInt(keys::kExpDuring, 7);
        // These two are set to values that differ from the state expected afterwards, so the
        // checks at the end prove that the ending resets them.
        prefs().SetString(keys::kNextLevel, "true");
        prefs().SetFloat(keys::kCarryOverTime, 1.5f);
        round->points().SetScore(c.runScore);
        const float experienceBefore = Experience();
        settlement = {};

        const std::optional<RunEndResult> result = settlement.RunEnd(round->world);

        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->paidCoins);
        const int32_t gained = static_cast<int32_t>(Experience() - experienceBefore);
        EXPECT_EQ(gained, c.awards * AwardAtLevelOne());
        // With 99 points there is no award, but the 7 earned during the run still appear as "+7
        // Exp". With 0 points the message is "+0 Exp".
        EXPECT_EQ(result->rewardMessage, c.runScore > 0 ? "+" + std::to_string(7 + gained) + " Exp"
                                                        : std::string("+0 Exp"));
        EXPECT_EQ(prefs().GetInt(keys::kExpDuring), 0);
        EXPECT_EQ(result->player1Line, c.player1);
        EXPECT_EQ(result->player2Line, "New Score: " + std::to_string(c.runScore));
        EXPECT_EQ(prefs().GetInt(keys::kHighscore), std::max(c.best, c.runScore));
        // A run pays no coins and is counted as a run, never as a match.
        EXPECT_EQ(prefs().GetInt(keys::kCoins), 100);
        EXPECT_EQ(TaskCount("Complete 2 Time Attack Runs"), 1.0f);
        EXPECT_EQ(TaskCount("Play 2 Bluetooth Matches"), 0.0f);
        // The run is over: nothing of it carries into a retry.
        EXPECT_EQ(prefs().GetString(keys::kNextLevel), "false");
        EXPECT_FALSE(prefs().HasKey(keys::kCarryOverTime));
    }
}

// The mode is the same as in the arena test but the scene is not, and no coins are paid. The mode
// alone is therefore not enough to make an ending an arena ending.
TEST_F(RoundSettlementTest, AnArenaModeRoundOutsideTheArenaLeavesTheSecondLineAsItWas) {
    Play(2, 0, "GameScene", kNoHud);
    prefs().SetInt(keys::k3Score, 0);
    round->points().SetScore(300);
    const std::optional<RunEndResult> result = settlement.RunEnd(round->world);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->paidCoins);
    EXPECT_EQ(result->player1Line, "Player 1: 300");
    EXPECT_TRUE(result->player2Line.empty());
}

// Arena Champion needs a win over another score: a tie does not count, and neither does 900 points
// alone, since 0 stands for no opponent. For Beat the Clock, 1900 falls short and 2000 is enough.
// Novice moves by one at each ending, whatever the result.
TEST_F(RoundSettlementTest, RunEndsAdvanceTheRankMatchAndRunAchievements) {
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
        // Achievements have to be switched on here, which is why the shared kNoHud is not used.
        Play(c.mode, 0, c.scene, {.hud = false, .achievements = true});
        prefs().SetInt(keys::kScore, c.other);
        // The score goes into both places, so one table column can serve matches and time attack
        // runs.
        prefs().SetInt(keys::k3Score, c.own);
        round->points().SetScore(c.own);
        // Read after the round is set up, because Novice is checked by its growth while the other
        // two are checked by their absolute progress.
        const int noviceBefore = round->AchievementProgress("Novice");
        settlement = {};

        ASSERT_TRUE(settlement.RunEnd(round->world).has_value());

        EXPECT_EQ(round->AchievementProgress("Arena Champion"), c.champion);
        EXPECT_EQ(round->AchievementProgress("Beat the Clock"), c.beatTheClock);
        EXPECT_EQ(round->AchievementProgress("Novice"), noviceBefore + 1);
    }
}

TEST_F(RoundSettlementTest, ARoundIsSettledOnceWhicheverEndingComesSecond) {
    using Ending = bool (*)(RoundSettlement&, World&);
    // The three endings return different result types. Reducing each to whether it has a value
    // lets them share one signature, and a lambda without captures converts to the plain function
    // pointer that Ending names.
    const Ending clear = [](RoundSettlement& s, World& w) { return s.StageClear(w).has_value(); };
    const Ending failed = [](RoundSettlement& s, World& w) { return s.StageFailed(w).has_value(); };
    const Ending runEnd = [](RoundSettlement& s, World& w) { return s.RunEnd(w).has_value(); };
    struct Case {
        const char* name;
        Ending first;
        Ending second;
        const char* skipped;
    };
    const std::vector<Case> cases = {
        {"exit after the last answer", clear, clear, "skipped the stage clear screen"},
        {"exit after the time ran out", failed, clear, "skipped the stage clear screen"},
        {"time out after the clear", clear, failed, "skipped the stage failed screen"},
        {"time out after a run's end", runEnd, runEnd, "skipped the end screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(1, 0, "GameScene", kNoHud);
        TimerRan(260.0f, 125.5f);
        round->points().SetScore(650);
        prefs().SetInt(keys::kCoins, 100);
        settlement = {};
        // The first ending has to succeed, or the second would be refused for no proven reason and
        // the comparison would mean little.
        ASSERT_TRUE(c.first(settlement, round->world));
        // These are taken after the first ending, which is allowed to change them; only the second
        // must not. Settling a clear twice would raise 986 by another 510 to 1496.
        const int score = round->points().GetScore();
        const int32_t record = StageRecord(0);
        const float experience = Experience();
        const int32_t coins = prefs().GetInt(keys::kCoins);

        EXPECT_FALSE(c.second(settlement, round->world));

        EXPECT_EQ(round->points().GetScore(), score);
        EXPECT_EQ(StageRecord(0), record);
        EXPECT_EQ(Experience(), experience);
        EXPECT_EQ(prefs().GetInt(keys::kCoins), coins);
        // The message names the ending that was refused, not the one that settled the round, so
        // the expected text follows the second ending.
        EXPECT_TRUE(round->world.log().Contains(
            std::string("HUDButtonScript: the round is already over, ") + c.skipped));
        EXPECT_TRUE(settlement.Settled());
    }
}

// An ending that cannot find what it needs returns no result and logs an error instead of failing.
// The stage endings need both the timer and the points; the end screen asks for the points alone.
TEST(RoundSettlementWithoutARound, AnEndingWithoutItsManagersIsLoggedAndShowsNothing) {
    using Ending = bool (*)(RoundSettlement&, World&);
    struct Case {
        Ending ending;
        const char* error;
    };
    const std::vector<Case> cases = {
        {[](RoundSettlement& s, World& w) { return s.StageClear(w).has_value(); },
         "HUDButtonScript: the stage clear needs the TimerScript and the PointSystem"},
        {[](RoundSettlement& s, World& w) { return s.StageFailed(w).has_value(); },
         "HUDButtonScript: the stage failed needs the TimerScript and the PointSystem"},
        {[](RoundSettlement& s, World& w) { return s.RunEnd(w).has_value(); },
         "HUDButtonScript: the end screen needs the PointSystem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A bare world with no round played in it, so the managers are missing. The settlement is
        // local because this test does not use the fixture.
        World world{QuietWorldOptions(1)};
        RoundSettlement settlement;
        EXPECT_FALSE(c.ending(settlement, world));
        EXPECT_TRUE(world.log().Contains(c.error));
        // The round still counts as ended: a later ending does not settle it after all.
        EXPECT_TRUE(settlement.Settled());
    }
}

}  // namespace
}  // namespace calcora
