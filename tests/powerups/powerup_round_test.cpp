// The power-ups that act on the questions and on the player's taps, in the real round scene.
#include "powerups/powerup_round.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/point_system.h"

namespace calcora {
namespace {

using powerup_test::PowerupRound;
using round_test::RoundKeys;

// What a question's end changes, read before and after.
struct RoundState {
    // How many questions are still waiting. Moving on to the next question takes one off, which is
    // how the tests tell that a question has really ended.
    int queued;
    std::string answer;
    int score;
    float time;
    float experience;

    // Copies plain values out of the live round, so a snapshot taken before a press doesn't change
    // with it. The point system is used without a null check, so the round must already be built.
    static RoundState Of(const PowerupRound& r) {
        return {r.round.questions().QuestionLeft(), r.round.answers().Answer(),
                PointSystem::instance(r.world)->GetScore(), r.round.timer().fLevelStartTime,
                r.Experience()};
    }
};

// A time-attack stage of ten questions: long enough for a few answers, and a correct answer
// there also counts toward the run's total.
constexpr RoundKeys kTimeAttack{.mode = 3, .difficulty = 0, .stage = 3};

TEST(InstantAnswer, CountsTheQuestionAsAnsweredButNotForTheRunTotalOrTheDailyTask) {
    PowerupRound r(7, {0, 0, powerup_test::kInstantAnswer}, kTimeAttack);
    r.tasks->dt3.SetTask("Answer 5 Questions Correct");
    // The key is removed so that its absence at the end shows that nothing wrote to it, not even a
    // zero.
    r.world.prefs().DeleteKey("Answer 5 Questions Correct");
    const int runTotal = r.world.prefs().GetInt(keys::k3Score);
    // Carrying a wrong cube first puts the HUD in its picked state. That gives the picked flag and
    // the selected answer something to be cleared from, and lets the last check see that the cube
    // stays in the player's hands.
    CubeNode* held = r.HoldDecoy();
    ASSERT_NE(held, nullptr);
    const RoundState before = RoundState::Of(r);

    r.Press("InstantAnswer");

    const RoundState after = RoundState::Of(r);
    EXPECT_EQ(after.queued, before.queued - 1);
    EXPECT_EQ(after.answer, r.round.questions().sCurrentAns);
    EXPECT_EQ(after.score, before.score + 100);
    // The press runs no frame, so the clock hasn't moved and the difference is exactly the seconds
    // that were added.
    EXPECT_EQ(after.time, before.time + 7.0f);
    EXPECT_GT(after.experience, before.experience);
    EXPECT_EQ(r.round.CubesShowingAnswer().size(), 1u);
    EXPECT_EQ(r.round.answers().fSelectedAnswer, "");
    EXPECT_FALSE(r.hud().bIsPicked);
    EXPECT_TRUE(r.hud().bIsQnsShown);
    // Unlike an answer with the cubes.
    EXPECT_EQ(r.world.prefs().GetInt(keys::k3Score), runTotal);
    EXPECT_FALSE(r.world.prefs().HasKey("Answer 5 Questions Correct"));
    EXPECT_EQ(r.control().goPickUpBlock.get(), &held->gameObject());
}

TEST(InstantAnswer, GivesExperienceOnceEvenWhileTheBonusRewardDoublesAnswers) {
    PowerupRound r(8, {0, powerup_test::kBonusReward, powerup_test::kInstantAnswer}, kTimeAttack);
    r.Press("BonusReward");
    const float start = r.Experience();
    r.Press("InstantAnswer");
    const float byPowerup = r.Experience() - start;
    r.AnswerRight();
    // What the hand-in alone gave: the total gain minus the power-up's share. If the power-up gave
    // 4 and the total rose by 12, this is 12 - 4 = 8, twice the power-up's 4. The power-up's share
    // was itself earned with the bonus active, so the ratio shows that it was not doubled.
    const float byAnswer = r.Experience() - start - byPowerup;
    EXPECT_GT(byPowerup, 0.0f);
    EXPECT_EQ(byAnswer, 2.0f * byPowerup);
}

TEST(SkipQuestion, MovesOnWithoutRewardAndGivesTheCarriedCubeBack) {
    PowerupRound r(9, {0, 0, powerup_test::kSkipQuestion}, kTimeAttack);
    CubeNode* held = r.HoldDecoy();
    ASSERT_NE(held, nullptr);
    const RoundState before = RoundState::Of(r);

    r.Press("SkipQuestion");

    const RoundState after = RoundState::Of(r);
    EXPECT_EQ(after.queued, before.queued - 1);
    EXPECT_EQ(after.answer, r.round.questions().sCurrentAns);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.experience, before.experience);
    // Here the carried cube leaves the player and is active and available on the board again,
    // whereas InstantAnswer leaves it in the player's hands.
    EXPECT_FALSE(r.control().goPickUpBlock);
    EXPECT_TRUE(held->gameObject().activeSelf());
    EXPECT_TRUE(held->bAvaliable);
    EXPECT_EQ(r.round.answers().fSelectedAnswer, "");
    EXPECT_FALSE(r.hud().bIsPicked);
    EXPECT_EQ(r.round.CubesShowingAnswer().size(), 1u);
}

// The number cube farthest from the player.
CubeNode* FarCube(const PowerupRound& r) {
    // Distance is measured on the ground plane, ignoring height. Because best starts at 0 and the
    // comparison is strict, a cube right under the player is never chosen, and of two equally far
    // cubes the first one wins. The result is null when no cube lies away from the player.
    const glm::vec3 at = r.world.FindWithTag("Player")->transform().position();
    CubeNode* far = nullptr;
    float best = 0.0f;
    for (CubeNode* cube : r.round.NumberCubes()) {
        const glm::vec3 p = cube->transform().position();
        const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z));
        if (d > best) {
            best = d;
            far = cube;
        }
    }
    return far;
}

// Drops the height, so a player standing on a cube compares equal to that cube although their y
// values may differ.
glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

TEST(Teleport, ATapPutsThePlayerOnTheCubeAtOnceUntilTheEffectEnds) {
    PowerupRound r(10, {powerup_test::kTeleport, 0, 0}, kTimeAttack);
    GameObject& player = *r.world.FindWithTag("Player");
    r.Press("Teleport");
    CubeNode* target = FarCube(r);
    ASSERT_NE(target, nullptr);
    r.Tap(*target);
    EXPECT_EQ(Ground(player.transform().position()), Ground(target->transform().position()));

    // 20 frames of 0.25 seconds make the five seconds.
    r.Frames(20);  // five seconds: the effect is over
    EXPECT_FALSE(r.control().teleport);
    // The farthest cube has to be looked up again, since the player now stands on the earlier
    // target.
    CubeNode* next = FarCube(r);
    const glm::vec2 from = Ground(player.transform().position());
    r.Tap(*next);
    // No time passes after the tap, so a walk can't have moved the player yet, while a teleport
    // would already have done so.
    EXPECT_EQ(Ground(player.transform().position()), from);  // a walk starts instead
}

TEST(SnipeAnswer, ATapOnTheAnswerAnswersFromAfarAndPutsThePlayerBack) {
    PowerupRound r(11, {0, 0, powerup_test::kSnipeAnswer}, kTimeAttack);
    GameObject& player = *r.world.FindWithTag("Player");
    const glm::vec3 home = player.transform().position();
    const RoundState before = RoundState::Of(r);
    r.Press("SnipeAnswer");
    ASSERT_EQ(r.round.CubesShowingAnswer().size(), 1u);
    r.Tap(*r.round.CubesShowingAnswer().front());
    // Three frames, 0.75 seconds, give the answer time to be handled and the player time to return
    // before the position is compared with home.
    r.Frames(3);

    const RoundState after = RoundState::Of(r);
    EXPECT_EQ(after.queued, before.queued - 1);
    EXPECT_EQ(after.score, before.score + 100);
    EXPECT_EQ(Ground(player.transform().position()), Ground(home));
}

TEST(PowerupScenario, ABotUsesItsThreePowerupsThroughAStoryStageToTheStageClear) {
    PowerupRound r(12, {powerup_test::kSpeed, powerup_test::kAddTime, powerup_test::kInstantAnswer},
                   {.mode = 1, .difficulty = 0, .stage = 0});
    r.tasks->dt2.SetTask("Use 10 Powerups");
    r.world.prefs().DeleteKey("Use 10 Powerups");
    // The expected count of answers further down rests on this number, so a changed stage setup
    // stops the test here.
    ASSERT_EQ(r.world.prefs().GetInt(keys::kNumOfQuestion), 6);
    HUDButtonScript& hud = r.hud();
    r.round.timer().StartTimer();  // the count-down's end

    r.Press("Speed");
    EXPECT_EQ(r.control().fSpeed, 5.0f);
    const float time = r.round.timer().fLevelStartTime;
    r.Press("AddTime");
    EXPECT_EQ(r.round.timer().fLevelStartTime, time + 10.0f);
    // The bot takes three seconds to reach each cube.
    constexpr int kWalk = 12;
    r.Frames(kWalk);
    r.AnswerRight();
    r.Press("InstantAnswer");
    // The hand-in and the InstantAnswer press above are the first two.
    int answered = 2;
    // The round stops its own timer when it is over. The limit of ten keeps the test from looping
    // forever if that never happens.
    while (r.round.timer().bIsTimerStarted && answered < 10) {
        r.Frames(kWalk);
        r.AnswerRight();
        // A failed ASSERT inside AnswerRight returns from that helper alone, so the test has to
        // check for it and stop by itself.
        if (HasFatalFailure()) return;
        ++answered;
    }

    EXPECT_EQ(answered, 4);  // six questions, the last two never shown
    r.Frames(2);             // the screen opens
    EXPECT_TRUE(hud.RoundSettled());
    ASSERT_TRUE(hud.StageClearParentGO);
    EXPECT_TRUE(hud.StageClearParentGO->activeInHierarchy());
    // One count for each press: Speed, AddTime and InstantAnswer.
    EXPECT_EQ(r.world.prefs().GetFloat("Use 10 Powerups"), 3.0f);
    EXPECT_GT(r.Powerup("InstantAnswer").coolDownTimer, 0.0f);
    // Each of the three hand-ins takes 12 walking frames and one more, so 39 frames, and the two
    // above make 41. At 0.25 seconds each that is 10.25 seconds, just past the ten.
    EXPECT_EQ(r.control().fSpeed, 2.5f);  // its ten seconds ran out on the way
}

}  // namespace
}  // namespace calcora
