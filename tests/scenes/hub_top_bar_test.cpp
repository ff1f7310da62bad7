/*
 * Checks the bar along the top of the hub: level, experience, coins, battery and time. The values
 * are put into the world's prefs or screen after the hub is built, and frames are then run, so the
 * bar has to pick up changes while it is showing. Texts and fills are read back by object name.
 * The layout and the spinning coin are checked through screen rectangles, that is, by what is
 * covered on screen rather than by how the objects are arranged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

std::string Shown(hub_test::HubWorld& hub, std::string_view label) {
    return hub.Object(label).GetComponent<Text>()->text;
}

TEST(HubTopBar, ShowsTheLevelItsBandTheExperienceAndTheCoins) {
    struct Case {
        float level;
        float exp;
        float endExp;
        const char* band;
        const char* numbers;
        float fill;
    };
    // The third case shows that the numbers are cut, not rounded: 1500.7 reads 1500, while the bar
    // still fills to 1500.7 / 1800, about 0.834. The last one has eight digits that must appear in
    // full; both of its values are held exactly by a float, 17500000 because it is even.
    const Case cases[] = {
        {1, 40, 83, "Newcomer", "40 / 83", 40.0f / 83.0f},
        {5, 520, 640, "Realising Potential", "520 / 640", 520.0f / 640.0f},
        {12, 1500.7f, 1800, "Counting without fingers", "1500 / 1800", 1500.7f / 1800.0f},
        {100, 15889109, 17500000, "The True Calcoran", "15889109 / 17500000",
         15889109.0f / 17500000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        hub_test::HubWorld hub;
        Prefs& prefs = hub.world->prefs();
        prefs.SetFloat(keys::kLevel, c.level);
        prefs.SetFloat(keys::kExperience, c.exp);
        prefs.SetFloat(keys::kEndExp, c.endExp);
        prefs.SetInt(keys::kCoins, 1234);
        hub.Frames(2);
        char level[8];
        std::snprintf(level, sizeof level, "%d", static_cast<int>(c.level));
        EXPECT_EQ(Shown(hub, "LevelNumber"), level);
        EXPECT_EQ(Shown(hub, "LevelBand"), c.band);
        EXPECT_EQ(Shown(hub, "ExpNumbers"), c.numbers);
        EXPECT_NEAR(hub.Object("ExpBar").GetComponent<Image>()->fillAmount, c.fill, 1e-4);
        EXPECT_EQ(Shown(hub, "Coins"), "1234");
    }
}

TEST(HubTopBar, AMachineWithoutABatteryShowsAFullOneAndTheTime) {
    hub_test::HubWorld hub;
    // The clock is read on both sides of the frames because the minute may turn in between: with
    // 09:59 before and 10:00 after, either text is right.
    const DateTime before = hub.world->clock().Now();
    hub.Frames(2);
    const DateTime after = hub.world->clock().Now();
    EXPECT_EQ(Shown(hub, "BatteryPercent"), "100%");
    EXPECT_EQ(hub.Object("Battery").GetComponent<RectTransform>()->sizeDelta.x, 100.0f);
    EXPECT_EQ(hub.Object("BatteryCharge").GetComponent<Image>()->color.a, 0.0f);
    auto clock = [](const DateTime& t) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", t.hour(), t.minute());
        return std::string(text);
    };
    const std::string time = Shown(hub, "DeviceTime");
    EXPECT_TRUE(time == clock(before) || time == clock(after)) << time;
}

// The bar sits round the title, the continue button and the side buttons, covering none.
TEST(HubTopBar, CoversNothingOfTheHomeScreen) {
    // Three widths at one height: 16:9, the narrower 4:3 and a wide 21:9 screen.
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
        SCOPED_TRACE(screen.width);
        hub_test::HubWorld hub;
        hub.world->screen() = screen;
        // The frame lets the layout follow the new screen size before any rectangle is measured.
        hub.Frame();
        // The comparisons are strict, so parts that only touch do not overlap: one that ends at x
        // = 100 is clear of one that begins there.
        auto overlap = [&](std::string_view a, std::string_view b) {
            const Rect r = hub.Object(a).GetComponent<RectTransform>()->ScreenRect();
            const Rect s = hub.Object(b).GetComponent<RectTransform>()->ScreenRect();
            return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height &&
                   s.y < r.y + r.height;
        };
        for (const char* part : {"LevelBadge", "CoinWallet", "DeviceBar"}) {
            for (const char* home :
                 {"GameTitle", "Tagline", "LastPlayedButton", "OptionsBar", "DailyButton"}) {
                EXPECT_FALSE(overlap(part, home)) << part << " covers " << home;
            }
        }
    }
}

TEST(HubTopBar, TheWalletsCoinSpinsOnItsUprightAxis) {
    hub_test::HubWorld hub;
    const Rect flat = hub.Object("CoinWallet").GetComponent<RectTransform>()->ScreenRect();
    auto coin = [&] {
        return hub.Object("CoinWalletCoin").GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect start = coin();
    float narrowest = start.width;
    float widest = 0.0f;
    // 2 degrees a frame: a quarter turn in 45 frames shows it edge on.
    for (int frame = 0; frame < 90; ++frame) {
        hub.Frame();
        const Rect now = coin();
        narrowest = std::min(narrowest, now.width);
        widest = std::max(widest, now.width);
        // A fixed centre and height rule out a turn about another axis, a drift or a change of
        // size.
        EXPECT_NEAR(now.center().x, start.center().x, 0.5f);
        EXPECT_FLOAT_EQ(now.height, start.height);
    }
    EXPECT_LT(narrowest, 0.1f * widest);
    EXPECT_GT(widest, 0.95f * start.height);  // face on again: round, as tall as wide
    // The wallet around it does not turn.
    const Rect wallet = hub.Object("CoinWallet").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(wallet.width, flat.width);
}

}  // namespace
}  // namespace calcora
