/*
 * Checks the hub's daily panel through what a player sees and taps: task rows with progress and
 * claims, the day's reward, and the fade of the rows with the panel. The fixture seeds the
 * preferences, creates the progress keepers and reloads the hub before it slides the panel out, so
 * the tests start from rows built on that state. They then read labels and buttons by object name
 * and compare the coins kept in the preferences.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "progress/pref_crypt.h"
#include "progress/progress_keepers.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

// This one string serves as the text of the task and as the preference key that its count is
// stored under.
constexpr const char* kTask = "Complete 2 Story Mode Stages";

// The hub as the game starts it (its keepers first), the first daily task `counted` of 2 done,
// and the daily panel slid out.
class DailyRows : public hub_test::HubWorld {
  public:
    // The preferences must be written before the keepers are created and the hub is loaded again,
    // so that both start from the seeded task.
    explicit DailyRows(int counted) {
        Prefs& prefs = world->prefs();
        prefs.SetString(keys::CurrentTaskKey(1), kTask);
        prefs.SetFloat(kTask, static_cast<float>(counted));
        // The completed flag is kept apart from the count, so it is derived here to agree with it:
        // 2 gives true, 0 and 1 give false.
        PrefCrypt::SetBool(*world, keys::TaskCompletedKey(1), counted >= 2);
        CreateProgressKeepers(*world);
        // Back to the hub from elsewhere, as a player comes back to it.
        Load(kEmptyScene.name);
        Load(kHubScene.name);
        AwaitOpening();
        Tap("DailyButton");
        Seconds(1.0);
    }
    std::string Shown(std::string_view label) { return Object(label).GetComponent<Text>()->text; }
    bool Claimable() { return Object("Daily1").GetComponent<Button>()->interactable; }
};

TEST(DailyRows, ATaskUnderWayShowsItsProgressAndCannotBeClaimed) {
    DailyRows hub(1);
    EXPECT_EQ(hub.Shown("Daily1Task"), kTask);
    EXPECT_TRUE(hub.Object("Daily1Progress").activeSelf());
    // One stage counted of the two needed fills half the bar, 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(hub.Object("Daily1ProgressFill").GetComponent<Image>()->fillAmount, 0.5f);
    EXPECT_TRUE(hub.Object("Daily1Skip").activeSelf());
    EXPECT_FALSE(hub.Claimable());
    hub.Tap("Daily1");
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kCoins), 0);
}

TEST(DailyRows, ADoneTaskIsClaimedByTapAndThenCoolsDown) {
    DailyRows hub(2);
    EXPECT_EQ(hub.Shown("Daily1Status"), "Claim Reward");
    EXPECT_FALSE(hub.Object("Daily1Progress").activeSelf());
    ASSERT_TRUE(hub.Claimable());
    hub.Tap("Daily1");
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kCoins), 200);  // 100 a stage
    EXPECT_EQ(hub.Shown("Daily1Status"), "5 Hours Left");
    EXPECT_EQ(hub.Shown("Daily1Task"), "");
    EXPECT_FALSE(hub.Claimable());
}

TEST(DailyRows, TheFirstDaysRewardIsClaimedOnceByTap) {
    DailyRows hub(0);
    EXPECT_EQ(hub.Shown("DailyClaimDay"), "Day  1");
    EXPECT_EQ(hub.Shown("DailyRewardLabel"), "Claim  50");
    hub.Tap("DailyClaim");
    const int paid = hub.world->prefs().GetInt(keys::kCoins);
    EXPECT_EQ(paid, 50);
    EXPECT_TRUE(hub.Object("RewardTab").activeSelf());
    EXPECT_EQ(hub.Shown("RewardTabAmount"), "+50 Calculators");
    // The reward's label is read one frame after the claim, once the hub has had an update in
    // which to show the wait.
    hub.Frame();
    EXPECT_EQ(hub.Shown("DailyRewardLabel"), "24 Hours Left");
    hub.Tap("DailyClaim");  // nothing more today
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kCoins), paid);
    hub.Tap("RewardTab");
    EXPECT_FALSE(hub.Object("RewardTab").activeSelf());
}

TEST(DailyRows, TheRowsShowOnlyWhileThePanelIsOut) {
    // A plain hub is used here because the DailyRows fixture already opens the panel in its
    // constructor, and this test needs it closed first.
    hub_test::HubWorld hub;
    hub.Frame();
    auto seen = [&](std::string_view part) { return CanvasGroup::AlphaOf(hub.Object(part)); };
    EXPECT_EQ(seen("Daily1Skip"), 0.0f);
    EXPECT_EQ(seen("DailyClaimDay"), 0.0f);
    hub.Tap("DailyButton");
    // The alphas below are compared exactly with 0 and 1, so the slide has to be finished before
    // they are read.
    hub.Seconds(1.0);
    EXPECT_EQ(seen("Daily1Skip"), 1.0f);
    EXPECT_EQ(seen("DailyClaimDay"), 1.0f);
    hub.Tap("DailyButton");
    hub.Seconds(1.0);
    EXPECT_EQ(seen("Daily1Skip"), 0.0f);
}

}  // namespace
}  // namespace calcora
