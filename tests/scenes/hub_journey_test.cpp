#include <gtest/gtest.h>

#include "flow/pref_keys.h"
#include "questions/number_redeal.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;

// A player's first visit, by taps alone: from the hub through the game modes and the story
// section to the first Easy stage, which is played in the round scene.
TEST(HubJourney, FromTheHubToTheFirstStoryStageByTaps) {
    HubWorld hub;
    hub.Tap("PlayButton");
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kGamemodePos);

    hub.Tap("StoryCardPlay");
    ASSERT_TRUE(hub.Object("LegacyMenu").activeInHierarchy());
    hub.Tap("ChooseStage");
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kStoryPos);
    EXPECT_EQ(hub.rig().CheckClosest(), 0) << "the story section opens at the Easy station";
    EXPECT_FALSE(hub.Object("GameModeCanvas").activeSelf());

    hub.Tap("EasyStage1");
    const Prefs& prefs = hub.world->prefs();
    EXPECT_EQ(prefs.GetInt(keys::kMode), 1);
    EXPECT_EQ(prefs.GetInt(keys::kDifficulty), 0);
    EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
    hub.AwaitLoad();
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_FALSE(GroundCubes(*hub.world).empty()) << "the stage's board stands";
}

// A returning player continues with the highest open stage from the home screen.
TEST(HubJourney, ContinueFromHomePlaysTheHighestOpenStage) {
    HubWorld hub(11);
    hub.Tap("LastPlayedButton");
    hub.AwaitLoad();
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kDifficulty), 1);
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kLevelToLoad), 3);
}

// The endless modes start from their submenus at the chosen difficulty.
TEST(HubJourney, TheOtherModesStartFromTheirSubmenus) {
    struct Case {
        const char* card;
        const char* choice;
        int mode;
        int difficulty;
        SceneName scene;
    };
    const Case cases[] = {
        {"TimeAttackCardPlay", "TimeAttackMenuHARD", 3, 2, kGameScene},
        {"ArenaCardPlay", "ArenaMenuMEDIUM", 2, 1, kArenaScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        HubWorld hub;
        hub.world->prefs().SetInt(keys::k3Score, 900);
        hub.Tap("PlayButton");
        hub.AwaitGlide();
        hub.Tap(c.card);
        hub.Tap(c.choice);
        const Prefs& prefs = hub.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kMode), c.mode);
        EXPECT_EQ(prefs.GetInt(keys::kDifficulty), c.difficulty);
        EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
        EXPECT_EQ(prefs.GetInt(keys::k3Score), c.mode == 3 ? 0 : 900)
            << "a time attack is a new run";
        hub.AwaitLoad();
        EXPECT_EQ(hub.scene(), c.scene.name);
    }
}

}  // namespace
}  // namespace calcora
