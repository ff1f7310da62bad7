/*
 * Feeds BatteryOf pairs of SDL power state and percentage, and checks whether a battery is
 * reported, how full it is from 0 to 1, and whether it counts as charging.
 */
#include "platform/render/sdl_device.h"

#include <gtest/gtest.h>

namespace calcora {
namespace {

TEST(SdlDevice, ReadsTheBatteryFromThePowerState) {
    struct Case {
        SDL_PowerState state;
        int percent;
        bool battery;
        float level;
        bool charging;
    };
    // The state outranks the percentage: charged at 98 reads as full, and an unknown state gives
    // no battery even at 30.
    const Case cases[] = {
        {SDL_POWERSTATE_ON_BATTERY, 14, true, 0.14f, false},
        {SDL_POWERSTATE_ON_BATTERY, -1, true, 1.0f, false},  // level not known
        {SDL_POWERSTATE_CHARGING, 55, true, 0.55f, true},
        {SDL_POWERSTATE_CHARGED, 98, true, 1.0f, true},
        {SDL_POWERSTATE_ON_BATTERY, 140, true, 1.0f, false},  // never past full
        {SDL_POWERSTATE_NO_BATTERY, -1, false, 0.0f, false},
        {SDL_POWERSTATE_UNKNOWN, 30, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const auto battery = BatteryOf(c.state, c.percent);
        ASSERT_EQ(battery.has_value(), c.battery);
        // Without a battery there is no level to compare.
        if (!battery) continue;
        EXPECT_FLOAT_EQ(battery->level, c.level);
        EXPECT_EQ(battery->charging, c.charging);
    }
}

}  // namespace
}  // namespace calcora
