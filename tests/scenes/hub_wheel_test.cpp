#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "progress/pref_crypt.h"
#include "progress/progress_keepers.h"
#include "progress/wheel_controller.h"
#include "progress/wheel_face.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

// The hub of a returning player whose streak began `days` ago with day index `claimed` taken
// last, the daily panel slid out. A spin's random draws follow `seed`.
class WheelHub : public hub_test::HubWorld {
  public:
    WheelHub(int days, int claimed, uint64_t seed = 1) {
        PrefCrypt::SetDate(*world, keys::kDate, world->clock().Now().AddDays(-days));
        world->prefs().SetInt(keys::kClaimed, claimed);
        CreateProgressKeepers(*world);
        Load(kEmptyScene.name);
        Load(kHubScene.name);
        AwaitOpening();
        world->random().Seed(seed);
        Tap("DailyButton");
        Seconds(1.0);
    }
    int coins() const { return world->prefs().GetInt(keys::kCoins); }
    bool shown(std::string_view name) const { return Object(name).activeInHierarchy(); }
    WheelController& wheel() const { return *Object("WheelTurn").GetComponent<WheelController>(); }
    WheelFace& face() const { return *Object("WheelCanvas").GetComponent<WheelFace>(); }
    std::string text(std::string_view name) const {
        return Object(name).GetComponent<Text>()->text;
    }
    // A spin lasts at most 12 seconds.
    void AwaitSpin(float dt = round_test::kRoundFrame) {
        RunUntil([&] { return !wheel().spinning; }, 13.0, dt);
        Frame();
    }
};

TEST(HubWheel, TheDailyClaimSpinsTheWheelFromTheFifthDayOfTheStreak) {
    struct Case {
        int days;
        int claimed;
        bool wheel;     // the claim brings the wheel up and spins it
        int paidAtTap;  // coins a tap that does not spin pays
    };
    const Case cases[] = {
        {4, 3, true, 0},     // day 5
        {9, 8, true, 0},     // day 10
        {3, 2, false, 200},  // day 4: the last fixed amount
        {4, 4, false, 0},    // day 5, already spun
        {4, 1, false, 50},   // day 5 after a missed day: the streak starts again
    };
    for (const Case& c : cases) {
        WheelHub hub(c.days, c.claimed);
        SCOPED_TRACE("day index " + std::to_string(c.days) + ", claimed " +
                     std::to_string(c.claimed));
        EXPECT_FALSE(hub.shown("WheelStage"));  // nothing over the hub until the claim
        const int before = hub.coins();
        hub.Tap("DailyClaim");
        hub.Frame();
        EXPECT_EQ(hub.shown("WheelStage"), c.wheel);
        EXPECT_EQ(hub.wheel().spinning, c.wheel);
        if (c.wheel) {
            // The spin pays once it stops; the tap itself only counts towards the spin trophy.
            EXPECT_EQ(hub.world->prefs().GetInt(keys::kClaimed), c.claimed);
            EXPECT_EQ(hub.text("DailyRewardLabel"), "Spin Wheel");
            // The bird beside it hops while it turns.
            std::set<float> heights;
            for (int frame = 0; frame < 40; ++frame) {
                hub.Frame();
                heights.insert(
                    hub.Object("WheelBird").GetComponent<RectTransform>()->anchoredPosition.y);
            }
            EXPECT_GT(heights.size(), 5u);
        } else {
            EXPECT_EQ(hub.coins() - before, c.paidAtTap);
        }
    }
}

TEST(HubWheel, ASpinPaysTheSegmentThePointerStopsOn) {
    struct Case {
        uint64_t seed;
        float dt;  // seconds a frame
    };
    // The engine's longest frame is a third of a second: at the start of a spin that carries
    // the wheel about half a turn.
    const Case cases[] = {{1, 1 / 60.0f}, {2, 1 / 60.0f}, {3, 1 / 60.0f}, {4, 1 / 60.0f},
                          {5, 1 / 60.0f}, {6, 1 / 60.0f}, {7, 1 / 3.0f},  {8, 1 / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", frames of " + std::to_string(c.dt));
        WheelHub hub(4, 3, c.seed);
        hub.Tap("DailyClaim");
        const int before = hub.coins();
        hub.Seconds(3.0, c.dt);
        const float midway = hub.face().shownTurn();
        EXPECT_GT(midway, 360.0f);  // well under way, several turns round
        hub.AwaitSpin(c.dt);
        const std::vector<int32_t>& segments = hub.wheel().rewardList;
        const int under = SegmentAtTop(hub.face().shownTurn(), static_cast<int>(segments.size()));
        const int32_t won = segments[static_cast<size_t>(under)];
        EXPECT_EQ(hub.coins() - before, won);
        EXPECT_TRUE(hub.shown("WinningAmt"));
        EXPECT_TRUE(hub.shown("Wheel"));  // still in sight behind the win
        EXPECT_FALSE(hub.shown("WheelBird"));
        EXPECT_EQ(hub.text("WheelWinAmount"), "+" + std::to_string(won) + " Calculators");
        EXPECT_EQ(hub.world->prefs().GetInt(keys::kClaimed), 4);
    }
}

TEST(HubWheel, ASecondSpinTheSameDayDoesNothing) {
    WheelHub hub(4, 3);
    const int before = hub.coins();
    hub.Tap("DailyClaim");
    hub.AwaitSpin();
    const int paid = hub.coins();
    ASSERT_GT(paid, before);
    hub.Tap("WheelWinClose");
    hub.Frame();
    EXPECT_FALSE(hub.shown("WheelStage"));
    EXPECT_EQ(hub.text("DailyRewardLabel"), "24 Hours Left");

    hub.Tap("DailyClaim");
    hub.Seconds(1.0);
    EXPECT_FALSE(hub.wheel().spinning);
    EXPECT_FALSE(hub.shown("WheelStage"));
    EXPECT_EQ(hub.coins(), paid);

    // Nor after coming back to the hub later that day.
    hub.Load(kEmptyScene.name);
    hub.Load(kHubScene.name);
    hub.AwaitOpening();
    hub.Tap("DailyButton");
    hub.Seconds(1.0);
    hub.Tap("DailyClaim");
    hub.Seconds(1.0);
    EXPECT_FALSE(hub.wheel().spinning);
    EXPECT_FALSE(hub.shown("WheelStage"));
    EXPECT_EQ(hub.coins(), paid);
}

}  // namespace
}  // namespace calcora
