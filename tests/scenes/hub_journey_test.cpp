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
    hub.Frames(2);
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_FALSE(GroundCubes(*hub.world).empty()) << "the stage's board stands";
}

}  // namespace
}  // namespace calcora
