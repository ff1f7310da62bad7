// The shared machinery of the power-ups: the two timers, the countdown, the three states of a
// button and how they show, the daily-task count of a use.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/component_registry.h"
#include "player/player_control.h"
#include "powerups/powerup_bench.h"
#include "powerups/powerup_button.h"
#include "progress/achievement_controller.h"

namespace calcora {
namespace {

using powerup_test::PowerupBench;

// The states follow one another in this order after a use: Effect, CoolDown, Ready. A power-up
// without an effect time skips the first.
enum class Shown { Effect, Ready, CoolDown };

// CoolDown leaves the switch and takes the return at the end, so every path through the function
// returns a colour.
glm::vec4 ColourOf(Shown state) {
    switch (state) {
        case Shown::Effect:
            return PowerupButton::kEffectColor;
        case Shown::Ready:
            return PowerupButton::kReadyColor;
        case Shown::CoolDown:
            break;
    }
    return PowerupButton::kCoolDownColor;
}

// Checks the four signs of a state together, since they must agree: ring colour, ring fill,
// countdown text and whether the button can be pressed. Only Ready allows a press.
void ExpectShows(const PowerupBench& bench, size_t button, Shown state, float fill,
                 const std::string& text) {
    EXPECT_EQ(bench.RingOf(button).color, ColourOf(state));
    EXPECT_NEAR(bench.RingOf(button).fillAmount, fill, 1e-5f);
    EXPECT_EQ(bench.CountdownOf(button).text, text);
    EXPECT_EQ(bench.ButtonOf(button).interactable, state == Shown::Ready);
}

struct DisplayRow {
    int frame;  // quarter seconds since the click
    Shown state;
    float fill;
    const char* text;
};

TEST(PowerupTimers, ATenSecondEffectThenAMinuteOfCoolDownShowGreenOrangeWhite) {
    // Only the first of the three slots holds a power-up.
    PowerupBench bench({powerup_test::kJumpOverGap, 0, 0});
    ExpectShows(bench, 0, Shown::Ready, 1.0f, "");
    bench.ButtonOf(0).Press();

    // During the effect the ring empties: at frame 1, 9.75 of 10 s are left, so the fill is 0.975.
    // During the cool-down it fills: at frame 44, 1 of 60 s has passed, so 1/60. The text is the
    // time left rounded up, so 9.75 shows "10" and exactly 9 shows "9". 40 frames of effect and
    // 240 of cool-down make 280.
    const DisplayRow rows[] = {
        {1, Shown::Effect, 0.975f, "10"},
        {4, Shown::Effect, 0.9f, "9"},
        {36, Shown::Effect, 0.1f, "1"},
        {39, Shown::Effect, 0.025f, "1"},
        {40, Shown::CoolDown, 0.0f, "60"},  // the effect ended: the cool-down starts full
        {41, Shown::CoolDown, 0.25f / 60.0f, "60"},
        {44, Shown::CoolDown, 1.0f / 60.0f, "59"},
        {276, Shown::CoolDown, 59.0f / 60.0f, "1"},
        {279, Shown::CoolDown, 1.0f - 0.25f / 60.0f, "1"},
        {280, Shown::Ready, 1.0f, ""},
    };
    int frame = 0;
    for (const DisplayRow& row : rows) {
        while (frame < row.frame) {
            bench.Frame();
            ++frame;
            // The colour is checked at every frame, so a wrong state between two rows is caught as
            // well.
            const Shown phase = frame < 40    ? Shown::Effect
                                : frame < 280 ? Shown::CoolDown
                                              : Shown::Ready;
            ASSERT_EQ(bench.RingOf(0).color, ColourOf(phase)) << "frame " << frame;
            if (frame == 279) {
                // A quarter second early: the button handler itself still refuses.
                bench.buttons[0]->GetComponent<PowerupButton>()->Activate();
                // A use would have set the effect timer back to 10.
                ASSERT_LE(bench.Powerup("JumpOverGap").effectTimer, 0.0f);
            }
        }
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        ExpectShows(bench, 0, row.state, row.fill, row.text);
    }

    bench.ButtonOf(0).Press();  // 70 s after the first use
    // A new use starts both timers from their full length.
    EXPECT_EQ(bench.Powerup("JumpOverGap").effectTimer, 10.0f);
    EXPECT_EQ(bench.Powerup("JumpOverGap").coolDownTimer, 60.0f);
}

TEST(PowerupTimers, AnEffectOfNoTimeGoesStraightToTheCoolDown) {
    PowerupBench bench({powerup_test::kAddTime, 0, 0});
    // With no effect to wait for, the cool-down starts at once, and the very next frame already
    // takes a quarter second from it.
    bench.ButtonOf(0).Press();
    bench.Frame();
    ExpectShows(bench, 0, Shown::CoolDown, 0.25f / 60.0f, "60");
    // Frames 2 to 239 stay in the cool-down. The one after the loop is the 240th, and 240 * 0.25 =
    // 60 s.
    for (int frame = 2; frame < 240; ++frame) {
        bench.Frame();
        ASSERT_EQ(bench.RingOf(0).color, PowerupButton::kCoolDownColor) << "frame " << frame;
    }
    bench.Frame();
    ExpectShows(bench, 0, Shown::Ready, 1.0f, "");
}

TEST(PowerupTimers, TheFrameThatEndsTheEffectRemovesItOnceAndLeavesTheCoolDownWhole) {
    PowerupBench bench({powerup_test::kSpeed, 0, 0});
    // Still, so that only the power-up changes its speed.
    auto* control = bench.player->AddComponent<PlayerControl>();
    control->SetEnabled(false);
    PowerupBase& speed = bench.Powerup("Speed");

    bench.ButtonOf(0).Press();
    // The effect doubles the normal 2.5.
    EXPECT_EQ(control->fSpeed, 5.0f);
    // 9.75 s, one frame before the end. The cool-down has not started to run, so it still holds
    // all of its 30 s.
    bench.Frames(39);
    EXPECT_EQ(control->fSpeed, 5.0f);
    EXPECT_EQ(speed.coolDownTimer, 30.0f);

    bench.Frame();  // the effect's last quarter second
    EXPECT_EQ(control->fSpeed, 2.5f);
    EXPECT_LE(speed.effectTimer, 0.0f);
    // The frame that ends the effect takes nothing from the cool-down; that begins with the next
    // frame.
    EXPECT_EQ(speed.coolDownTimer, 30.0f);

    bench.Frame();
    EXPECT_EQ(control->fSpeed, 2.5f);  // removed once only
    EXPECT_EQ(speed.coolDownTimer, 29.75f);
}

TEST(PowerupTimers, APausedGameHoldsBothTimers) {
    PowerupBench bench({powerup_test::kSpeed, powerup_test::kAddTime, 0});
    // Speed is now in its effect and AddTime in its cool-down, so one pause covers both timers.
    bench.ButtonOf(0).Press();
    bench.ButtonOf(1).Press();
    // A time scale of 0 makes each frame last no game time, though the frames still run.
    bench.world.time().timeScale = 0.0f;
    bench.Frames(20);
    EXPECT_EQ(bench.Powerup("Speed").effectTimer, 10.0f);
    EXPECT_EQ(bench.Powerup("AddTime").coolDownTimer, 60.0f);
    ExpectShows(bench, 0, Shown::Effect, 1.0f, "10");

    bench.world.time().timeScale = 1.0f;
    bench.Frame();
    EXPECT_EQ(bench.Powerup("Speed").effectTimer, 9.75f);
    EXPECT_EQ(bench.Powerup("AddTime").coolDownTimer, 59.75f);
}

TEST(PowerupButtons, RemoveHalfKeepsTheFullRingWhileItsEffectRunsUnlikeTheOthers) {
    PowerupBench bench({powerup_test::kJumpOverGap, powerup_test::kRemoveHalf, 0});
    bench.ButtonOf(0).Press();
    bench.ButtonOf(1).Press();
    // After 2 s both have 8 of 10 s left. The first ring shows 8 / 10 = 0.8, while RemoveHalf's
    // stays at 1 and only its text counts down.
    bench.Frames(8);
    ExpectShows(bench, 0, Shown::Effect, 0.8f, "8");
    ExpectShows(bench, 1, Shown::Effect, 1.0f, "8");

    // 8 + 33 = 41 frames, one past the end of the effect. From here on the two rings behave alike.
    bench.Frames(33);
    ExpectShows(bench, 0, Shown::CoolDown, 0.25f / 60.0f, "60");
    ExpectShows(bench, 1, Shown::CoolDown, 0.25f / 60.0f, "60");
}

// A click on a blocked power-up: by a tap on the button (which is not interactable then) or
// by the click handler itself.
enum class Click { Tap, Handler };

struct BlockedRow {
    const char* when;
    int framesAfterUse;
    Click click;
};

class BlockedClick : public ::testing::TestWithParam<BlockedRow> {};

TEST_P(BlockedClick, ChangesNothingAndCountsNothing) {
    const BlockedRow row = GetParam();
    PowerupBench bench({powerup_test::kJumpOverGap, 0, 0});
    bench.Tasks("Use 10 Powerups");
    PowerupBase& jump = bench.Powerup("JumpOverGap");
    bench.ButtonOf(0).Press();
    bench.Frames(row.framesAfterUse);
    const float effect = jump.effectTimer;
    const float coolDown = jump.coolDownTimer;
    // The bench has no gap bridges, so each time the effect is applied it leaves this line in the
    // log. Counting the lines counts the uses.
    const int applied = bench.world.log().CountContaining("skipped the gap bridges");
    // The first, allowed use has already counted once, so the blocked click must leave the value
    // at 1 and not at 0.
    ASSERT_EQ(bench.world.prefs().GetFloat("Use 10 Powerups"), 1.0f);

    if (row.click == Click::Tap) {
        bench.ButtonOf(0).Press();
    } else {
        bench.buttons[0]->GetComponent<PowerupButton>()->Activate();
    }

    EXPECT_EQ(jump.effectTimer, effect);
    EXPECT_EQ(jump.coolDownTimer, coolDown);
    EXPECT_EQ(bench.world.log().CountContaining("skipped the gap bridges"), applied);
    EXPECT_EQ(bench.world.prefs().GetFloat("Use 10 Powerups"), 1.0f);
}

// 4 frames are 1 s into the effect. 100 frames are 25 s: the 10 s effect and 15 s of the
// cool-down.
INSTANTIATE_TEST_SUITE_P(DuringEffectOrCoolDown, BlockedClick,
                         ::testing::Values(BlockedRow{"EffectTap", 4, Click::Tap},
                                           BlockedRow{"EffectHandler", 4, Click::Handler},
                                           BlockedRow{"CoolDownTap", 100, Click::Tap},
                                           BlockedRow{"CoolDownHandler", 100, Click::Handler}),
                         [](const ::testing::TestParamInfo<BlockedRow>& info) {
                             // This text becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, so it must have no spaces and
                             // must be unique.
                             return info.param.when;
                         });

// The task's text is also the preference key under which its progress is counted.
struct TaskRow {
    const char* slot2;
    bool counts;
};

class PowerupDailyTask : public ::testing::TestWithParam<TaskRow> {};

TEST_P(PowerupDailyTask, EachUseAddsOneToTheSecondTaskWhenItIsAPowerupTask) {
    const TaskRow row = GetParam();
    PowerupBench bench({powerup_test::kAddTime, powerup_test::kSpeed, 0});
    TaskController& tasks = bench.Tasks(row.slot2);
    // Only the second slot counts power-ups, whatever the other two say.
    tasks.dt1.SetTask("Use 10 Powerups");
    tasks.dt3.SetTask("Use 15 Powerups");
    Prefs& prefs = bench.world.prefs();
    // Clears whatever setting the tasks left under these keys, so that a key found at the end was
    // written by a use.
    prefs.DeleteKey("Use 10 Powerups");
    prefs.DeleteKey("Use 15 Powerups");

    bench.ButtonOf(0).Press();
    if (row.counts) {
        EXPECT_EQ(prefs.GetFloat(row.slot2), 1.0f);
    }
    // A different power-up adds to the same count: the task is about uses, not about one kind.
    bench.ButtonOf(1).Press();
    if (row.counts) {
        EXPECT_EQ(prefs.GetFloat(row.slot2), 2.0f);
    } else {
        // A task of another sort is not even given a count of 0.
        EXPECT_FALSE(prefs.HasKey(row.slot2));
    }
    EXPECT_FALSE(prefs.HasKey("Use 10 Powerups"));
    EXPECT_FALSE(prefs.HasKey("Use 15 Powerups"));
}

INSTANTIATE_TEST_SUITE_P(SecondSlot, PowerupDailyTask,
                         ::testing::Values(TaskRow{"Use 25 Powerups", true},
                                           TaskRow{"Use 50 Powerups", true},
                                           TaskRow{"Play 3 Bluetooth Matches", false},
                                           TaskRow{"Use 7 Powerups", true}));

TEST(PowerupDailyTask, WithNoTaskControllerAUseStillWorks) {
    PowerupBench bench({powerup_test::kAddTime, 0, 0});
    bench.ButtonOf(0).Press();
    // The use goes through in full and starts its cool-down; the count alone is left out, with a
    // note in the log.
    EXPECT_EQ(bench.Powerup("AddTime").coolDownTimer, 60.0f);
    EXPECT_TRUE(
        bench.world.log().Contains("TaskController not present: skipped counting the daily task"));
}

TEST(PowerupClasses, EachFindsItsButtonByNameAndAttachesBoth) {
    PowerupBench bench({0, 0, 0});
    for (std::string_view name : kPowerupNames) {
        SCOPED_TRACE(std::string(name));
        const PowerupBase& powerup = bench.Powerup(name);
        ASSERT_NE(powerup.type(), nullptr);
        EXPECT_EQ(powerup.type()->name, name);
        ASSERT_NE(powerup.typeUI(), nullptr);
        EXPECT_EQ(powerup.typeUI()->name, std::string(name) + "UI");

        // New, bare objects, so that what is found on them below was put there by Attach.
        GameObject* player = bench.world.CreateObject("OtherPlayer");
        GameObject* button = bench.world.CreateObject("Button");
        powerup.Attach(*player, *button);
        EXPECT_NE(FindPowerup(*player, name), nullptr);
        const PowerupButton* ui = button->GetComponent<PowerupButton>();
        ASSERT_NE(ui, nullptr);
        // The pointer has the base type, but typeid of the object it points to gives the actual
        // class, which is the one registered under the UI name. The check for null has to come
        // first, as typeid throws for a null pointer.
        EXPECT_EQ(PowerupTypes().FindByType(typeid(*ui))->name, std::string(name) + "UI");
    }
}

TEST(PowerupUse, EachUseAdvancesThePowerPlayerAchievementOnce) {
    PowerupBench bench({powerup_test::kJumpOverGap, 0, 0});
    AchievementController* achievements;
    {
        World::BuildScope scope(bench.world);
        achievements = bench.world.CreateObject("AchievementController")
                           ->AddComponent<AchievementController>();
    }
    // Reads the list anew at each call. The -1 for a missing entry differs from every expected
    // value, so a renamed achievement fails the first check.
    auto progress = [&] {
        for (const Achievement& a : achievements->achievements) {
            if (a.name == "Power Player") return a.currentValue;
        }
        return -1;
    };
    ASSERT_EQ(progress(), 0);
    bench.ButtonOf(0).Press();
    EXPECT_EQ(progress(), 1);
    bench.ButtonOf(0).Press();  // still in its effect: not a use
    EXPECT_EQ(progress(), 1);
}

}  // namespace
}  // namespace calcora
