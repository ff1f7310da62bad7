// The gentle options' switches: off until chosen, in the round's settings card and in the
// hub's progress room, each turning its own key on and off and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "flow/gentle_options.h"
#include "flow/pref_keys.h"
#include "support/hub_world.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;

// Both keys must be absent at first, so "off" is the default and not a stored value. The taps then
// overlap: the answer option goes on, the timer goes on, and the answer option goes off while the
// timer stays on. A switch that wrote the other's key would show up at one of these steps.
TEST(GentleSwitches, TheProgressRoomsSwitchesTurnTheirOwnOptionOnAndOff) {
    HubWorld hub;
    Prefs& prefs = hub.world->prefs();
    EXPECT_FALSE(prefs.HasKey(keys::kShowRightAnswer));
    EXPECT_FALSE(prefs.HasKey(keys::kRelaxedTimer));
    hub.Tap("ProgressButton");
    hub.Frames(2);
    EXPECT_FALSE(hub.Object("ProgressShowAnswerTick").activeSelf());
    EXPECT_FALSE(hub.Object("ProgressRelaxedTimerTick").activeSelf());

    hub.Tap("ProgressShowAnswer");
    // The option is read back from the prefs and the tick from the scene, so a switch that changed
    // only one of the two would fail.
    EXPECT_TRUE(ShowsRightAnswer(prefs));
    EXPECT_FALSE(RelaxedTimer(prefs));
    EXPECT_TRUE(hub.Object("ProgressShowAnswerTick").activeSelf());
    hub.Tap("ProgressRelaxedTimer");
    EXPECT_TRUE(RelaxedTimer(prefs));
    hub.Tap("ProgressShowAnswer");
    EXPECT_FALSE(ShowsRightAnswer(prefs));
    EXPECT_TRUE(RelaxedTimer(prefs));
    EXPECT_FALSE(hub.Object("ProgressShowAnswerTick").activeSelf());
    EXPECT_TRUE(hub.Object("ProgressRelaxedTimerTick").activeSelf());
}

// The card is reached through the pause menu of a running round. The timer is switched first here,
// the reverse of the progress room's order, so each option is also seen on while the other
// changes.
TEST(GentleSwitches, TheRoundsSettingsCardHoldsBothSwitchesOffUntilChosen) {
    menus_test::MenusWorld game;
    ASSERT_TRUE(game.PlayRunningRound());
    game.Tap("PauseButton");
    game.Seconds(0.5);
    game.Tap("PauseSettings");
    ASSERT_TRUE(game.Shown("SettingsCard"));
    Prefs& prefs = game.world->prefs();
    EXPECT_FALSE(game.Shown("ShowAnswerSwitchTick"));
    EXPECT_FALSE(game.Shown("RelaxedTimerSwitchTick"));
    game.Tap("RelaxedTimerSwitch");
    EXPECT_TRUE(RelaxedTimer(prefs));
    EXPECT_FALSE(ShowsRightAnswer(prefs));
    EXPECT_TRUE(game.Shown("RelaxedTimerSwitchTick"));
    game.Tap("ShowAnswerSwitch");
    EXPECT_TRUE(ShowsRightAnswer(prefs));
    game.Tap("RelaxedTimerSwitch");
    EXPECT_FALSE(RelaxedTimer(prefs));
    EXPECT_TRUE(ShowsRightAnswer(prefs));
}

}  // namespace
}  // namespace calcora
