// The three end-of-round screens: what they show of the round's settlement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cube_node.h"
#include "hud/outcome_round.h"
#include "menus/game_clips.h"
#include "menus/star_reward.h"

namespace calcora {
namespace {

using hud_test::AwardAtLevelOne;

class OutcomeTest : public hud_test::OutcomeRound {
  protected:
    float PanelScale(const char* panel) const {
        return round->Object(panel).transform().localScale().x;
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
};

TEST_F(OutcomeTest, StageClearShowsItsSettlementAndZoomsIn) {
    Play(1, 0, "GameScene");
    TimerRan(260.0f, 125.5f);
    round->points().SetScore(650);
    prefs().SetInt(keys::kExpDuring, 40);  // earned by the answers of the round
    const float experienceBefore = Experience();

    round->hud().StageClear();

    EXPECT_EQ(round->points().GetScore(), 986);
    EXPECT_EQ(round->TextOf("SCscore"), "SCORE: 1086");
    EXPECT_EQ(round->TextOf("SCTime"), "TIME: 2 MINS 5 SECS ");
    const int32_t gained = static_cast<int32_t>(Experience() - experienceBefore);
    EXPECT_EQ(gained, 9 * AwardAtLevelOne());
    EXPECT_TRUE(round->Shown("ExpReward"));
    EXPECT_EQ(round->TextOf("ExpRewardMessage"), "+" + std::to_string(40 + gained) + " Exp");
    EXPECT_EQ(round->Played(clips::kHighscore), 1);
    EXPECT_EQ(round->Played(clips::kExpUp), 1);

    EXPECT_TRUE(round->Shown("StageClear"));
    ExpectZoom("StageClearPanel");
    // (986 + 100) ÷ 300 is more than three: every star is full.
    auto* stars = round->Object("Stars").GetComponent<StarReward>();
    ASSERT_EQ(stars->starslots.size(), 3u);
    for (const Ref<Image>& star : stars->starslots) EXPECT_EQ(star->sprite, stars->stars[1]);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// The stage-clear screen as the last answer of a stage opens it, frame by frame while the card
// grows and after its pop-up is closed.
TEST_F(OutcomeTest, StageClearAfterTheLastAnswerGrowsAsOneCard) {
    Play(1, 0, "GameScene");
    TimerScript& timer = round->timer();
    timer.SetTimer(400.0f / 60.0f);
    timer.StartTimer();
    round->Seconds(18.0f);  // 6:22 left
    ASSERT_FALSE(round->hud().bIsQnsShown);

    // The answer cube under the player; with no question left, picking it ends the stage.
    GameObject* cube = round->world.CreateObject("Cube 12");
    cube->SetTag("Ground");
    auto* node = cube->AddComponent<CubeNode>();
    node->type = BlockType::normal;
    node->nNumber = node->backupNumber = "12";
    node->bIsUsable = true;
    round->player().goCurrentBlock = cube;
    round->answers().fCurrentQuestionAnswer = "12";
    round->Frame();
    round->Tap("PickDropButton");
    ASSERT_TRUE(round->Shown("StageClear"));
    const std::string clock = round->TextOf("TimeLeft");
    ASSERT_EQ(clock.substr(0, 3), "6:2");
    const float shareLeft =
        (timer.GetDuration() > 0.0f ? 400.0f - timer.GetDuration() : 0.0f) / 400.0f;

    float rewardHeight = 0.0f;
    for (int frame = 0; frame <= 22; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The answered question does not come up again behind the card.
        EXPECT_FALSE(round->hud().bIsQnsShown);
        EXPECT_LT(round->Object("QuestionPanel").transform().localScale().x, 0.05f);
        // The pop-up grows with the card: on it, and never over one of its buttons.
        const Rect card = round->ScreenRectOf("StageClearPanel");
        const Rect reward = round->ScreenRectOf("ExpReward");
        EXPECT_TRUE(round->Shown("ExpReward"));
        EXPECT_TRUE(Inside(reward, card));
        for (const char* button : {"StageClearMenu", "StageClearRetry", "StageClearNext"}) {
            EXPECT_FALSE(Overlap(reward, round->ScreenRectOf(button))) << button;
        }
        rewardHeight = reward.height;
        // The bar beside the clock shows the time the clock still reads.
        EXPECT_EQ(round->TextOf("TimeLeft"), clock);
        EXPECT_NEAR(round->content.timeBar->fillAmount, shareLeft, 1e-3f);
        round->Frame();
        // The card grows at the end of a frame, after it was drawn; its shadow, drawn under it
        // in the frame, has the size the card was drawn at.
        const Rect shadow = round->ScreenRectOf("StageClearPanelShadow");
        EXPECT_NEAR(shadow.width, card.width, 0.5f);
        EXPECT_NEAR(shadow.height, card.height, 0.5f);
        EXPECT_GE(shadow.y, card.y);
    }
    EXPECT_EQ(PanelScale("StageClearPanel"), 1.0f);

    // Closed, the pop-up leaves no empty band: the rule and the buttons come up under the time.
    round->Tap("ExpRewardClose");
    round->Frame();
    EXPECT_FALSE(round->Shown("ExpReward"));
    const Rect time = round->ScreenRectOf("SCTime");
    const Rect rule = round->ScreenRectOf("StageClearRule");
    const float band = rule.y - (time.y + time.height);
    EXPECT_GT(band, 0.0f);
    EXPECT_LT(band, rewardHeight * 0.5f);
    const Rect card = round->ScreenRectOf("StageClearPanel");
    for (const char* button : {"StageClearMenu", "StageClearRetry", "StageClearNext"}) {
        EXPECT_TRUE(Inside(round->ScreenRectOf(button), card)) << button;
    }
    EXPECT_NEAR(round->ScreenRectOf("StageClearPanelShadow").height, card.height, 0.5f);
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

TEST_F(OutcomeTest, StageFailedShowsTheScoreAndTheStagesMedal) {
    Play(1, 5, "GameScene");
    TimerRan(260.0f, 290.0f);
    round->points().SetScore(500);

    round->hud().StageFailed();

    EXPECT_EQ(round->TextOf("SCscore2"), "SCORE: 443");
    EXPECT_EQ(round->TextOf("SCTime2"), "TIME: 4 MINS 50 SECS ");
    const GameObject& medals = round->Object("Medals");
    for (size_t stage = 0; stage < medals.children().size(); ++stage) {
        EXPECT_EQ(medals.children()[stage]->activeSelf(), stage == 5) << stage;
    }
    EXPECT_FALSE(round->Shown("ExpReward"));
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

TEST_F(OutcomeTest, EndScreenShowsTheRewardAndTheScoresOfTheRound) {
    struct Case {
        const char* name;
        int mode;
        const char* scene;
        int own;    // round score, and the run's "3Score" in time attack
        int other;  // the other device's score
        const char* reward;
        const char* player1;
        const char* player2;
        int coinSounds;
        int expSounds;
        bool goldStar;  // a round that made points; else the plain star
    };
    const std::vector<Case> cases = {
        {"match won", 2, "GameScene2", 400, 300, "+89 Calculators", "Player 1: 400",
         "Player 2: 300", 1, 0, true},
        // Alone there is no second player to name.
        {"arena alone", 2, "GameScene2", 300, 0, "+58 Calculators", "Player 1: 300", "", 1, 0,
         true},
        {"arena alone without a point", 2, "GameScene2", 0, 0, "+0 Calculators", "Player 1: 0", "",
         1, 0, false},
        {"time-attack run", 3, "GameScene", 50, 0, "+15 Exp", "Highscore: 80", "New Score: 50", 0,
         1, true},
        {"time-attack run without a point", 3, "GameScene", 0, 0, "+0 Exp", "Highscore: 80",
         "New Score: 0", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.mode, 0, c.scene);
        prefs().SetInt(keys::kScore, c.other);
        prefs().SetInt(keys::k3Score, c.own);
        prefs().SetInt(keys::kHighscore, 80);
        prefs().SetInt(keys::kExpDuring, 15);
        round->points().SetScore(c.own);

        round->hud().ClearEndless();

        EXPECT_TRUE(round->Shown("CoinReward"));
        EXPECT_EQ(round->TextOf("CoinRewardMessage"), c.reward);
        EXPECT_EQ(round->TextOf("Player1Text"), c.player1);
        EXPECT_EQ(round->TextOf("Player2Text"), c.player2);
        EXPECT_EQ(round->Played(clips::kCoinUp), c.coinSounds);
        EXPECT_EQ(round->Played(clips::kExpUp), c.expSounds);
        EXPECT_EQ(round->Played(clips::kHighscore), 1);
        EXPECT_TRUE(round->Shown("ClearEndless"));
        EXPECT_EQ(round->Shown("Trophy"), c.goldStar);
        EXPECT_EQ(round->Shown("NoTrophy"), !c.goldStar);
        ExpectZoom("ClearEndlessPanel");
    }
}

TEST_F(OutcomeTest, ARoundShowsOnlyTheScreenThatSettledIt) {
    struct Case {
        const char* name;
        void (HUDButtonScript::*first)();
        void (HUDButtonScript::*second)();
        const char* shown;
        const char* shownScore;
        const char* notShown;
    };
    const std::vector<Case> cases = {
        {"exit after the last answer", &HUDButtonScript::StageClear, &HUDButtonScript::StageClear,
         "StageClear", "SCscore", "StageFailed"},
        {"exit after the time ran out", &HUDButtonScript::StageFailed, &HUDButtonScript::StageClear,
         "StageFailed", "SCscore2", "StageClear"},
        {"time out after the clear", &HUDButtonScript::StageClear, &HUDButtonScript::StageFailed,
         "StageClear", "SCscore", "StageFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(1, 0, "GameScene");
        TimerRan(260.0f, 125.5f);
        round->points().SetScore(650);
        (round->hud().*c.first)();
        const int score = round->points().GetScore();
        const std::string scoreLine = round->TextOf(c.shownScore);
        (round->hud().*c.second)();
        EXPECT_EQ(round->points().GetScore(), score);
        EXPECT_EQ(round->TextOf(c.shownScore), scoreLine);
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
    // The way out goes through the pause menu to the round state machine's load.
    round->Tap("StageClearMenu");
    EXPECT_TRUE(round->world.log().Contains("GameManager not present: skipped leaving the round"));
    EXPECT_FALSE(round->world.log().Contains("PauseMenu not present"));
    EXPECT_EQ(round->content.nextButton, &round->Object("StageClearNext"));
}

}  // namespace
}  // namespace calcora
