#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/hub_walker.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "powerups/power_up_handler.h"
#include "progress/achievement_clone.h"
#include "progress/pref_crypt.h"
#include "progress/progress_keepers.h"
#include "progress/wheel_controller.h"
#include "progress/wheel_face.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using keys::PowerupField;

// The hub of a fresh player, as the game starts it (its keepers first).
class Shopper : public hub_test::HubWorld {
  public:
    Shopper() {
        CreateProgressKeepers(*world);
        BackToHub();
    }
    void BackToHub() {
        Load(kEmptyScene.name);
        Load(kHubScene.name);
        AwaitOpening();
    }
    int coins() const { return world->prefs().GetInt(keys::kCoins); }
    std::string text(std::string_view name) const {
        return Object(name).GetComponent<Text>()->text;
    }
    void ToggleDaily() {
        Tap("DailyButton");
        Seconds(1.0);
    }
    // A finger on the middle of something shown that has no name of its own.
    void TapOn(GameObject& object) {
        world->input().Tap(object.GetComponent<RectTransform>()->ScreenRect().center());
        Frame();
    }
    GameObject& PowerUp(const std::string& name) {
        for (GameObject* tagged : world->FindGameObjectsWithTag("PowerUp")) {
            auto* handler = tagged->GetComponent<PowerUpHandler>();
            if (handler && handler->powerupName == name) return *tagged;
        }
        throw std::runtime_error("no power-up " + name);
    }
    AchievementClone* Entry(const std::string& name) {
        for (AchievementClone* clone : world->FindObjectsOfType<AchievementClone>(true)) {
            if (!clone->gameObject().destroyPending() && clone->myAchievement.name == name)
                return clone;
        }
        return nullptr;
    }
};

std::string Wearing(GameObject& model) {
    auto* body = model.GetComponentInChildren<MeshRenderer>(true);
    return body && body->material ? body->material->name : "";
}

// A fresh player claims the daily reward, comes back on each of the next days for the next, on
// the fifth spins the wheel, buys a skin and wears it, buys a power-up into the first slot, plays a
// story stage in which the bot presses it, and afterwards finds the use counted in the trophy room
// and in the daily panel. Taps only, besides the days passing (the streak's start moved back).
TEST(ShoppingJourney, TheBotGoesShopping) {
    Shopper hub;

    // Back each day, as a day of the streak passes.
    int before = 0;
    const int amounts[] = {50, 100, 150, 200};
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        if (day > 0) {
            PrefCrypt::SetDate(*hub.world, keys::kDate, hub.world->clock().Now().AddDays(-day));
            hub.BackToHub();
        }
        hub.ToggleDaily();
        EXPECT_EQ(hub.text("DailyRewardLabel"), "Claim  " + std::to_string(amounts[day]));
        before = hub.coins();
        hub.Tap("DailyClaim");
        EXPECT_EQ(hub.coins() - before, amounts[day]);
        hub.Tap("RewardTab");
        hub.ToggleDaily();
    }

    // The fifth day is a wheel day.
    PrefCrypt::SetDate(*hub.world, keys::kDate, hub.world->clock().Now().AddDays(-4));
    hub.BackToHub();
    hub.ToggleDaily();
    EXPECT_EQ(hub.text("DailyRewardLabel"), "Spin Wheel");
    hub.Tap("DailyClaim");
    before = hub.coins();
    ASSERT_TRUE(hub.Object("WheelStage").activeInHierarchy());
    WheelController& wheel = *hub.Object("WheelTurn").GetComponent<WheelController>();
    hub.RunUntil([&] { return !wheel.spinning; }, 13.0);
    hub.Frame();
    const float turn = hub.Object("WheelCanvas").GetComponent<WheelFace>()->shownTurn();
    const int32_t won = wheel.rewardList[static_cast<size_t>(
        SegmentAtTop(turn, static_cast<int>(wheel.rewardList.size())))];
    EXPECT_EQ(hub.coins() - before, won);
    hub.Tap("WheelWinClose");
    EXPECT_FALSE(hub.Object("WheelStage").activeInHierarchy());
    hub.ToggleDaily();

    hub.Tap("ShopButton");
    hub.AwaitGlide();
    before = hub.coins();
    ASSERT_GE(before, 400) << "enough for the skin and the power-up";
    hub.Tap("Sporty");
    hub.Tap("BuyButton");
    EXPECT_EQ(before - hub.coins(), 300 - 100);  // the first skin's trophy gives 100 back
    hub.Seconds(4.0);                            // while its pop-up shows
    EXPECT_EQ(PrefCrypt::GetIntArray(*hub.world, keys::kPurchasedSkins).size(), 1u);

    hub.Tap("PowerUpsTab");
    hub.Seconds(0.4);
    before = hub.coins();
    hub.Tap("Slot");
    GameObject& speed = hub.PowerUp("Speed");
    hub.TapOn(speed);  // bought
    EXPECT_EQ(before - hub.coins(), 100);
    hub.TapOn(speed);  // and worn in the slot

    EXPECT_EQ(hub.world->prefs().GetInt(keys::PowerupSlotKey(1, PowerupField::Id)),
              speed.GetComponent<PowerUpHandler>()->id);
    hub.Tap("HomeButton");
    hub.AwaitGlide();

    HubWalker::Options options;
    options.seed = 2;
    options.route = HubWalker::Route::Continue;
    options.gender = 0;
    options.name = "Ada";
    options.usePowerups = true;
    HubWalker walker(options);
    std::string worn;
    for (int frame = 0; frame < 60 * 60 * 10 && !walker.backInHub() && !walker.givenUp(); ++frame) {
        walker.Step(*hub.world);
        hub.Frame();
        if (hub.scene() == kGameScene.name) {
            if (GameObject* player = hub.world->FindWithTag("Player")) worn = Wearing(*player);
        }
    }
    EXPECT_EQ(worn, "Skins/Girl/Sporty");
    ASSERT_TRUE(walker.outcome().has_value()) << "the round did not end";
    EXPECT_EQ(walker.outcome()->rfind("stage-clear", 0), 0u) << *walker.outcome();
    ASSERT_TRUE(walker.backInHub());

    // The presses, counted in the trophy room: its list turned to the page with the entry.
    hub.Tap("AchievementButton");
    hub.AwaitGlide();
    for (int page = 0; page < 4; ++page) {
        AchievementClone* entry = hub.Entry("Power Player");
        if (entry && entry->gameObject().activeInHierarchy()) break;
        hub.Tap("TrophyNext");
    }
    AchievementClone* power = hub.Entry("Power Player");
    ASSERT_TRUE(power && power->gameObject().activeInHierarchy());
    const std::string shown = power->progressBar->GetComponentInChildren<Text>(true)->text;
    int pressed = 0, goal = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "%d/%d", &pressed, &goal), 2) << shown;
    EXPECT_GE(pressed, 1) << "the bot pressed the power-up";
    EXPECT_EQ(goal, 100);

    // And in the daily panel, by the task of power-ups and the one of story stages if drawn.
    hub.Tap("HomeButton");
    hub.AwaitGlide();
    hub.ToggleDaily();
    int seen = 0;
    for (const char* row : {"Daily1", "Daily2", "Daily3"}) {
        const std::string task = hub.text(std::string(row) + "Task");
        int needed = 0;
        float done = -1.0f;
        if (std::sscanf(task.c_str(), "Use %d Powerups", &needed) == 1) {
            done = static_cast<float>(pressed);
        } else if (std::sscanf(task.c_str(), "Complete %d Story Mode Stages", &needed) == 1) {
            done = 1.0f;
        }
        if (done < 0.0f) continue;
        ++seen;
        SCOPED_TRACE(task);
        EXPECT_TRUE(hub.Object(std::string(row) + "Progress").activeInHierarchy());
        EXPECT_FLOAT_EQ(
            hub.Object(std::string(row) + "ProgressFill").GetComponent<Image>()->fillAmount,
            std::min(1.0f, done / static_cast<float>(needed)));
    }
    EXPECT_GE(seen, 1) << "no task of power-ups or story stages was drawn";
}

}  // namespace
}  // namespace calcora
