/*
 * Drives a World with chosen frame lengths and checks how they become fixed steps, game time and
 * real time. A behaviour attached to an object counts its FixedUpdate calls and notes the clock it
 * sees there, and the tests compare that with the clock after Tick. Game time is cut to a maximum
 * per frame and scaled, and it feeds the fixed steps; real time is neither cut nor scaled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

// The clock fields hold what the latest step saw, since the values inside a step differ from those
// after Tick returns.
class StepCounter : public Behaviour {
  public:
    int steps = 0;
    float deltaInStep = 0.0f;
    bool sawInFixedStep = false;
    void FixedUpdate() override {
        ++steps;
        deltaInStep = world().time().deltaTime;
        sawInFixedStep = world().time().inFixedStep;
    }
};

// frames and stepsPerFrame run in parallel. With a 0.02 step, a 0.05 frame gives 2 steps and
// leaves 0.01; the next has 0.06 to spend and gives 3.
struct StepCase {
    const char* name;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
    float timeScale = 1.0f;
    int maximumFixedSteps = 8;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsPerFrameFollowTheAccumulator) {
    const StepCase& c = GetParam();
    World world(QuietWorldOptions());
    world.time().timeScale = c.timeScale;
    world.time().maximumFixedSteps = c.maximumFixedSteps;
    auto* counter = world.CreateObject("counter")->AddComponent<StepCounter>();

    std::vector<int> steps;
    for (float dt : c.frames) {
        // The counter runs on across frames, so each frame's share is the difference around its
        // Tick.
        const int before = counter->steps;
        world.Tick(dt);
        steps.push_back(counter->steps - before);
    }

    EXPECT_EQ(steps, c.stepsPerFrame);
}

// The fixed step is 0.02 s of game time.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(
        StepCase{"OneStepPerFrameAtTheStep", {0.02f, 0.02f, 0.02f, 0.02f}, {1, 1, 1, 1}},
        StepCase{"HalfStepFramesStepEveryOther",
                 {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f},
                 {0, 1, 0, 1, 0, 1}},
        StepCase{"LongFramesCarryTheRemainder", {0.05f, 0.05f, 0.05f, 0.05f}, {2, 3, 2, 3}},
        StepCase{"SixtyHertzFrames",
                 {0.016f, 0.016f, 0.016f, 0.016f, 0.016f, 0.016f},
                 {0, 1, 1, 1, 1, 0}},
        StepCase{"MixedFrames", {0.01f, 0.05f, 0.016f, 0.03f}, {0, 3, 0, 2}},
        // 0.3 s would be 15 steps: catch-up stops at the cap and the backlog is dropped.
        StepCase{"StallIsCappedAndItsBacklogDropped", {0.3f, 0.02f}, {8, 1}},
        StepCase{"RaisedCapAllowsMore", {0.3f}, {15}, 1.0f, 20},
        // A 1 s frame counts as maximumDeltaTime (1/3 s): 16 steps, not 50.
        StepCase{"LongFrameCutToMaximumDeltaTime", {1.0f}, {16}, 1.0f, 100},
        StepCase{"TimeScaleZeroGivesNoSteps", {0.02f, 0.05f, 0.3f}, {0, 0, 0}, 0.0f},
        StepCase{"HalfTimeScaleHalvesTheSteps", {0.04f, 0.04f, 0.02f, 0.02f}, {1, 1, 0, 1}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeTest, InsideAFixedStepDeltaTimeIsTheStep) {
    World world(QuietWorldOptions());
    auto* counter = world.CreateObject("counter")->AddComponent<StepCounter>();

    world.Tick(0.05f);

    // The 0.05 frame runs two steps, making fixedTime 0.04 with 0.01 carried over. During them
    // deltaTime reads 0.02, and it must be back at 0.05 once Tick returns.
    EXPECT_EQ(counter->deltaInStep, 0.02f);
    EXPECT_TRUE(counter->sawInFixedStep);
    EXPECT_EQ(world.time().deltaTime, 0.05f);
    EXPECT_FALSE(world.time().inFixedStep);
    EXPECT_NEAR(world.time().fixedTime, 0.04, 1e-6);
}

TEST(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    World world(QuietWorldOptions());
    world.time().timeScale = 0.5f;

    // Frames of 0.25 stay below the 1/3 maximum, so scaling alone explains the gap: 4 * 0.125 =
    // 0.5 game seconds against 1.0 real. These fractions are exact in binary, which permits the
    // exact comparisons.
    TickFrames(world, 4, 0.25f);

    EXPECT_EQ(world.time().frameCount, 4);
    EXPECT_EQ(world.time().deltaTime, 0.125f);
    EXPECT_EQ(world.time().unscaledDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(world.time().time, 0.5);
    EXPECT_DOUBLE_EQ(world.time().unscaledTime, 1.0);
}

TEST(TimeTest, ALongFrameIsCutToMaximumDeltaTimeInGameTimeOnly) {
    World world(QuietWorldOptions());

    world.Tick(1.0f);

    EXPECT_EQ(world.time().deltaTime, world.time().maximumDeltaTime);
    EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-6);
    EXPECT_EQ(world.time().unscaledDeltaTime, 1.0f);
    EXPECT_DOUBLE_EQ(world.time().unscaledTime, 1.0);
}

}  // namespace
}  // namespace calcora::engine_test
