#include "bot/tap_list.h"

#include <gtest/gtest.h>

#include "platform/ui/selectable.h"
#include "support/hub_world.h"

namespace calcora::hub_test {
namespace {

// Taps alone bring the hub to a screen, and an entry with "=" types into the field it names.
TEST(TapList, TapsEachControlInTurnAndTypesIntoTheFieldNamed) {
    HubWorld hub;
    TapList taps({"PlayButton", "ArenaCardPlay", "JoinMatch", "MatchAddressField=127.0.0.1:7000"});
    for (int frame = 0; frame < 60 * 20 && !taps.done(); ++frame) {
        taps.Step(*hub.world);
        hub.Frame();
    }
    ASSERT_TRUE(taps.done());
    EXPECT_TRUE(hub.Object("MatchLobby").activeSelf());
    EXPECT_EQ(hub.Object("MatchAddressField").GetComponent<InputField>()->text(), "127.0.0.1:7000");
    // Typing is no tap: nothing was sent anywhere.
    EXPECT_FALSE(hub.world->network().isClientActive());
}

}  // namespace
}  // namespace calcora::hub_test
