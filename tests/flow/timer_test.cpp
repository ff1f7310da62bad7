/*
 * Drives a timer frame by frame in a small world without the rest of the round. SetTimer gives the
 * full time in minutes, StartTimer lets ticks count it down, and the light, bar and text follow
 * the share of time left. Running out and stopping both end the count-down, but only running out
 * asks for an end screen. The HUD script is absent here, so the timer logs the screen it had to
 * skip, and the tests count those lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {
namespace {

// A timer wired to its light, bar, text and the player's light, as the round scene wires it.
class TimerTest : public ::testing::Test {
  protected:
    TimerTest() : world(Options()) {
        World::BuildScope scope(world);
        GameObject* sun = world.CreateObject("Sun");
        light = sun->AddComponent<Light>();
        // The light's full strength. Later tests expect this value times the share of time left.
        light->intensity = 0.8f;
        player = world.CreateObject("Player");
        player->transform().SetPosition({3.0f, 1.0f, 4.0f});
        playerLight = world.CreateObject("PlayerLight");
        playerLight->SetActive(false);
        GameObject* bar = world.CreateObject("Bar");
        bar->AddComponent<RectTransform>();
        fill = bar->AddComponent<Image>();
        GameObject* strip = world.CreateObject("Strip", bar);
        background = strip->AddComponent<RectTransform>();
        background->anchoredPosition = {12.0f, 0.0f};
        GameObject* label = world.CreateObject("TimeLeft");
        label->AddComponent<RectTransform>();
        text = label->AddComponent<Text>();

        // The timer's references are filled in here, before the first tick in Begin, so its first
        // update already finds the parts it works on.
        timer = world.CreateObject("Timer")->AddComponent<TimerScript>();
        timer->GODirectionLight = light;
        timer->PlayerLight = playerLight;
        timer->PlayerPos = player;
        timer->GOBackground = background;
        timer->goTimeBar = fill;
        timer->TimerText = text;
    }

    // Static because it runs in the constructor's initializer list, before the members exist. The
    // log has to be captured, as the time-up checks read it.
    static WorldOptions Options() {
        WorldOptions options;
        options.logToStderr = false;
        options.captureLog = true;
        return options;
    }

    // The scene has started; the mode is that of the round.
    void Begin(int mode = 1) {
        // The mode is stored before the first tick, so that code starting in that tick can read
        // it. The tick has length 0 and uses up no game time.
        world.prefs().SetInt(keys::kMode, mode);
        world.Tick(0.0f);
    }

    // Both messages are counted, so a test can ask whether time ran out without caring for the
    // mode. Captured lines add up until the log is cleared.
    int TimesUpCount() {
        return world.log().CountContaining("skipped stage failed screen") +
               world.log().CountContaining("skipped end screen");
    }

    World world;
    Light* light = nullptr;
    GameObject* player = nullptr;
    GameObject* playerLight = nullptr;
    Image* fill = nullptr;
    RectTransform* background = nullptr;
    Text* text = nullptr;
    TimerScript* timer = nullptr;
};

TEST(TimerText, MinutesAndSeconds) {
    // Seconds are cut off, not rounded: 59.99 shows 0:59 and 0.5 shows 0:00. They take two digits,
    // while minutes are not padded.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {400.0f, "6:40"}, {65.5f, "1:05"}, {260.0f, "4:20"}, {140.00002f, "2:20"},
        {59.99f, "0:59"}, {7.0f, "0:07"},  {0.5f, "0:00"},   {600.0f, "10:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerScript::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimerTest, SetTimerTakesMinutesOfTheStageTable) {
    Begin();
    const struct {
        float minutes;
        float seconds;
        // The third row carries a float error: 4.3333335 - 2 is a little over 2 1/3 minutes, which
        // gives 140.00002 seconds and must still show 2:20.
        const char* shown;
    } cases[] = {
        {6.6666665f, 400.0f, "6:40"},
        {4.3333335f, 260.0f, "4:20"},
        {4.3333335f - 2.0f, 140.00002f, "2:20"},  // stage 2 on Hard
        {3.0f, 180.0f, "3:00"},
    };
    for (const auto& c : cases) {
        timer->SetTimer(c.minutes);
        EXPECT_FLOAT_EQ(timer->fLevelStartTime, c.seconds);
        EXPECT_FLOAT_EQ(timer->fMaxTimerTime, c.seconds);
        // Before the count-down starts the bar, light and text already show the set time.
        world.Tick(0.5f);
        EXPECT_FLOAT_EQ(timer->fLevelStartTime, c.seconds);
        EXPECT_EQ(text->text, c.shown);
        EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
        EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    }
}

TEST_F(TimerTest, CountsDownGameTimeOnceStarted) {
    Begin();
    timer->SetTimer(1.0f);
    timer->StartTimer();
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 59.5f);
    // Two ticks of 0.25 leave 59.5 of 60 seconds, so the light drops to 0.8 * 59.5 / 60, about
    // 0.793.
    EXPECT_FLOAT_EQ(light->intensity, 0.8f * 59.5f / 60.0f);
    EXPECT_EQ(text->text, "0:59");

    timer->PauseTimer();
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 59.5f);
    timer->UnpauseTimer();

    world.time().timeScale = 0.0f;  // the game is paused
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 59.5f);
}

TEST_F(TimerTest, PlayerLightComesOnBelow62Seconds) {
    Begin();
    // The timer is set to 62 seconds and not started, so it stays on the limit, where the light
    // must still be off. The test then lowers the time to 61.9 by hand.
    timer->SetTimer(62.0f / 60.0f);
    world.Tick(0.1f);
    EXPECT_FALSE(playerLight->activeSelf());
    EXPECT_EQ(text->color, glm::vec4(1.0f));

    timer->fLevelStartTime = 61.9f;
    world.Tick(0.1f);
    EXPECT_TRUE(playerLight->activeSelf());
    // The light goes to the player's position (3, 1, 4), raised by two units.
    EXPECT_EQ(playerLight->transform().position(), glm::vec3(3.0f, 3.0f, 4.0f));
}

TEST_F(TimerTest, AddedTimeMayPassTheFullTime) {
    Begin();
    timer->SetTimer(1.0f);
    timer->AddTime(7.0f);
    world.Tick(0.1f);
    // 60 + 7 = 67 seconds against a full time of 60. The bar stops at 1, but the light is not
    // capped and rises to about 0.8 * 67 / 60 = 0.893.
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 67.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_GT(light->intensity, 0.8f);
    EXPECT_EQ(text->text, "1:07");
}

TEST_F(TimerTest, RunningOutTimesUpOnceAndLeavesTheDisplay) {
    Begin();
    timer->SetTimer(1.0f);
    timer->StartTimer();
    timer->fLevelStartTime = 0.01f;
    // No frame has run since the time was forced down to 0.01, so the text is set by hand to what
    // that time would show. The tick that runs out must leave it alone.
    text->text = "0:00";
    const float intensity = light->intensity;
    const glm::vec2 strip = background->anchoredPosition;

    world.Tick(0.1f);
    // 0.01 - 0.1 would be below zero; the time is held at 0.
    EXPECT_EQ(timer->fLevelStartTime, 0.0f);
    EXPECT_FALSE(timer->bIsTimerStarted);
    EXPECT_EQ(TimesUpCount(), 1);
    EXPECT_EQ(light->intensity, intensity);
    EXPECT_EQ(background->anchoredPosition, strip);
    EXPECT_EQ(text->text, "0:00");

    for (int i = 0; i < 5; ++i) world.Tick(0.1f);
    EXPECT_EQ(TimesUpCount(), 1);
}

// Frames that end the count-down exactly on 0 must end the round too, or it would never end.
TEST_F(TimerTest, ACountDownLandingExactlyOnZeroTimesUp) {
    Begin();
    timer->SetTimer(1.0f);
    // 0.5 and 0.25 are exact in binary, so two ticks land on 0 itself. With steps such as 0.1,
    // rounding could miss it and the case would go untested.
    timer->fLevelStartTime = 0.5f;
    timer->StartTimer();
    world.Tick(0.25f);
    EXPECT_EQ(TimesUpCount(), 0);
    world.Tick(0.25f);
    EXPECT_EQ(timer->fLevelStartTime, 0.0f);
    EXPECT_EQ(TimesUpCount(), 1);
}

TEST_F(TimerTest, AStoppedTimerNeverTimesOut) {
    Begin();
    timer->SetTimer(1.0f);
    timer->StartTimer();
    for (int i = 0; i < 15; ++i) world.Tick(1.0f / 3.0f);  // 55 of 60 seconds left
    timer->StopTimer();
    world.Tick(0.1f);
    EXPECT_EQ(TimesUpCount(), 0);

    // The last answer of a story stage adds its seven seconds after the stop: the clock of the
    // finished round keeps what it showed, its light, and the bar beside the text.
    const std::string shown = text->text;
    EXPECT_EQ(shown, "0:55");
    const float intensity = light->intensity;
    timer->AddTime(7.0f);
    // Ten seconds pass, more than the seven that were added. If the added time were counted down
    // it would have run out by now and ended a round that is already won.
    for (int i = 0; i < 100; ++i) world.Tick(0.1f);
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 0.0f);
    EXPECT_EQ(text->text, shown);
    EXPECT_EQ(light->intensity, intensity);
    EXPECT_NEAR(fill->fillAmount, 55.0f / 60.0f, 1e-5f);
    EXPECT_EQ(TimesUpCount(), 0);
    // The exit of a cleared stage ends it again: the bar stays as the first stop left it.
    timer->StopTimer();
    world.Tick(0.1f);
    EXPECT_NEAR(fill->fillAmount, 55.0f / 60.0f, 1e-5f);

    // A timer set again for a new round takes added time again.
    timer->SetTimer(1.0f);
    timer->AddTime(7.0f);
    EXPECT_FLOAT_EQ(timer->fLevelStartTime, 67.0f);
}

TEST_F(TimerTest, TimesUpByMode) {
    const struct {
        int mode;
        const char* screen;  // nullptr: nothing happens
    } cases[] = {
        {1, "HUDButtonScript not present: skipped stage failed screen"},
        {2, "HUDButtonScript not present: skipped end screen"},
        {3, "HUDButtonScript not present: skipped end screen"},
        {0, nullptr},
    };
    for (const auto& c : cases) {
        // Modes 2 and 3 log the same line, so without clearing, the line from mode 2 would let the
        // check for mode 3 pass.
        world.log().ClearCaptured();
        world.prefs().SetInt(keys::kMode, c.mode);
        // Set anew for each row, because running out in the row before left the time at 0. For
        // mode 0 the 60 seconds must stay and the timer must go on running.
        timer->SetTimer(1.0f);
        timer->StartTimer();
        timer->TimesUp();
        EXPECT_EQ(timer->bIsTimerStarted, c.screen == nullptr) << c.mode;
        EXPECT_EQ(timer->fLevelStartTime, c.screen ? 0.0f : 60.0f) << c.mode;
        EXPECT_EQ(c.screen ? world.log().Contains(c.screen) : TimesUpCount() == 0, true) << c.mode;
    }
}

TEST_F(TimerTest, DurationAndShareOfTimeLeft) {
    Begin();
    timer->SetTimer(1.0f);
    timer->StartTimer();
    for (int i = 0; i < 15; ++i) world.Tick(1.0f / 3.0f);  // five seconds
    timer->StopTimer();
    // Both values are asked for after the stop, so they have to come from what was left at that
    // moment: 60 - 55 = 5 seconds used, and 55 / 60 as the share left.
    EXPECT_NEAR(timer->GetDuration(), 5.0f, 1e-4f);
    EXPECT_NEAR(timer->PercentageDifference(), 55.0f / 60.0f, 1e-5f);

    TimerScript unset;
    EXPECT_EQ(unset.PercentageDifference(), 0.0f);  // no full time: no share, not a division by 0
}

TEST_F(TimerTest, PauseToggles) {
    Begin();
    timer->TogglePause();
    EXPECT_TRUE(timer->bIsTimerPaused);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    timer->TogglePause();
    EXPECT_FALSE(timer->bIsTimerPaused);
    EXPECT_EQ(world.time().timeScale, 1.0f);

    world.time().timeScale = 0.0f;
    timer->ToggleUnPause();
    EXPECT_TRUE(timer->bIsTimerPaused);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(TimerTest, DeveloperKeysChangeTheTimeScale) {
    Begin();
    world.input().developerKeys = true;
    world.input().PressKey(Key::F);
    world.Tick(0.01f);
    EXPECT_EQ(world.time().timeScale, 100.0f);
    // F is released first, so that the second tick sees G alone.
    world.input().ReleaseKey(Key::F);
    world.input().PressKey(Key::G);
    world.Tick(0.01f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace calcora
