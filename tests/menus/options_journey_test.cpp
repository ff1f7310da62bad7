#include <gtest/gtest.h>

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using menus_test::MenusWorld;

// A player turns the music off in the middle of a story stage and goes back to the hub, by
// taps alone.
TEST(OptionsJourney, MusicOffInAPausedStoryRoundAndBackToTheHub) {
    MenusWorld game;
    game.Tap("LastPlayedButton");
    game.AwaitGlide();
    game.Tap("PreGamePlay");
    game.AwaitLoad();
    ASSERT_EQ(game.scene(), kGameScene.name);

    // The story and the tutorial pages are stepped through with taps on the overlay.
    const bool running = game.RunUntil(
        [&] {
            if (TimerScript::instance(*game.world)->bIsTimerStarted) return true;
            if (game.Shown("StoryboardParent")) game.Tap("StoryboardParent");
            return false;
        },
        120.0);
    ASSERT_TRUE(running);
    ASSERT_TRUE(game.music().isPlaying());

    game.Tap("PauseButton");
    game.Seconds(0.5);
    game.Tap("PauseSettings");
    ASSERT_TRUE(game.Shown("SettingsPanel"));
    game.Tap("MusicSwitch");
    EXPECT_FALSE(game.music().isPlaying()) << "the music stops at the tap";
    EXPECT_FALSE(game.Shown("MusicSwitchTick"));
    game.Tap("SettingsDone");
    EXPECT_FALSE(game.Shown("SettingsPanel"));

    game.Tap("LeaveButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == kHubScene.name; }, 2.0));
    game.Frames(2);
    EXPECT_EQ(game.world->prefs().GetInt(keys::kBackgroundMusic), 0);
    EXPECT_FALSE(game.music().isPlaying()) << "the hub keeps quiet";
    EXPECT_EQ(game.world->time().timeScale, 1.0f);
    EXPECT_FALSE(game.hubOptions().bgmTickImage.get()->activeSelf());
}

}  // namespace
}  // namespace calcora
