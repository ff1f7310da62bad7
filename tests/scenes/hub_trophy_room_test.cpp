#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "flow/round_start.h"
#include "flow/scene_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "progress/achievement_clone.h"
#include "progress/achievement_controller.h"
#include "progress/achievement_display.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

// The list entry of the achievement of that name, or nullptr.
AchievementClone* Entry(World& world, const std::string& name) {
    for (AchievementClone* clone : world.FindObjectsOfType<AchievementClone>(true)) {
        if (clone->gameObject().destroyPending()) continue;
        if (clone->myAchievement.name == name) return clone;
    }
    return nullptr;
}

TEST(TrophyRoom, TheListShowsProgressAndCompletion) {
    hub_test::HubWorld hub;
    Prefs& prefs = hub.world->prefs();
    // "Novice" is the sixth achievement and needs 5 finished stages; "First Step" the first.
    prefs.SetInt(keys::AchievementProgressKey(6), 2);
    AchievementController::Instance(*hub.world)->LoadAchievements();
    hub.Tap("AchievementButton");
    hub.AwaitGlide();

    AchievementClone* novice = Entry(*hub.world, "Novice");
    ASSERT_NE(novice, nullptr);
    EXPECT_TRUE(novice->progressBar->activeSelf());
    EXPECT_EQ(novice->progressBar->Find("ProgressCount")->GetComponent<Text>()->text, "2/5");
    EXPECT_EQ(novice->completeIcon->color.a, 0.0f);

    // Completed while the list is up: the list is made again and shows it done.
    AchievementController::Advance(*hub.world, "First Step", 1);
    hub.Frames(2);
    AchievementClone* first = Entry(*hub.world, "First Step");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->completeIcon->color.a, 1.0f);
    EXPECT_EQ(first->completeIcon->gameObject().Find("DoneMark")->GetComponent<Text>()->color.a,
              1.0f);
    EXPECT_FALSE(first->progressBar->activeSelf());
}

TEST(TrophyRoom, ThePagesShowEightEntriesAtATime) {
    hub_test::HubWorld hub;
    hub.Tap("AchievementButton");
    hub.AwaitGlide();
    auto shown = [&] {
        std::vector<std::string> names;
        for (GameObject* entry : hub.Object("AchievementHolder").children())
            if (CanvasGroup::AlphaOf(*entry) > 0.0f)
                names.push_back(entry->GetComponent<AchievementClone>()->myAchievement.name);
        return names;
    };
    ASSERT_EQ(shown().size(), 8u);
    EXPECT_EQ(shown().front(), "First Step");
    EXPECT_EQ(hub.Object("TrophyPage").GetComponent<Text>()->text, "1 / 4");
    hub.Tap("TrophyPrevious");  // from the first page round to the last, which holds the rest
    EXPECT_EQ(shown().size(), 30u - 3 * 8);
    EXPECT_EQ(hub.Object("TrophyPage").GetComponent<Text>()->text, "4 / 4");
    hub.Tap("TrophyNext");
    EXPECT_EQ(shown().front(), "First Step");
}

// Where an achievement completes: the hub, a round reached from the hub, a round the game
// started in (as the command line starts one).
TEST(TrophyRoom, AnAchievementCompletedAnywherePopsUpOnce) {
    struct Case {
        const char* where;
        bool hubFirst;
        bool round;
    };
    const Case cases[] = {
        {"the hub", true, false},
        {"a round after the hub", true, true},
        {"a round started directly", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        round_test::RoundWorld game;
        if (c.hubFirst) game.Load(kHubScene.name);
        if (c.round) game.Load(WriteRoundStart(game.world->prefs(), RoundMode::Story, 0, 0));
        World& w = *game.world;
        AchievementController::Advance(w, "First Step", 1);
        game.Frame();
        AchievementDisplay* popup = AchievementController::Instance(w)->display.get();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->shown());
        EXPECT_EQ(popup->displayText->text, "First Step");
        EXPECT_EQ(w.log().CountContaining("AchievementDisplay not present"), 0);
        game.Seconds(1.0);
        EXPECT_GT(popup->opacity(), 0.9f);
        game.Seconds(popup->displayTime + 1.0);
        EXPECT_FALSE(popup->shown());
        EXPECT_LT(popup->opacity(), 0.1f);

        AchievementController::Advance(w, "First Step", 1);
        game.Frame();
        EXPECT_FALSE(popup->shown());
    }
}

}  // namespace
}  // namespace calcora
