#include "menus/match_lobby.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "menus/pause_menu.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "support/hub_world.h"

namespace calcora::hub_test {
namespace {

// Two hubs on one machine, their link on a loopback port of their own.
struct TwoHubs {
    TwoHubs() {
        std::random_device seed;
        port = std::uniform_int_distribution<int>(20000, 60000)(seed);
        for (HubWorld* hub : {&host, &guest}) {
            hub->world->settings().Set("network_port", port);
            hub->world->settings().Set("network_bind", "127.0.0.1");
            hub->Tap("PlayButton");
            hub->AwaitGlide();
            hub->Tap("ArenaCardPlay");
        }
        host.world->prefs().SetString(keys::kPlayerName, "Ada");
        guest.world->prefs().SetString(keys::kPlayerName, "Ben");
        guest.world->prefs().SetInt(keys::kGender, 1);
    }
    // Frames of both at real time, as the link needs, until the condition holds.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (int i = 0; i < static_cast<int>(seconds * 200) && !done(); ++i) {
            host.Frame();
            guest.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    static std::string TextOf(HubWorld& hub, const char* name) {
        return hub.Object(name).GetComponent<Text>()->text;
    }

    HubWorld host;
    HubWorld guest;
    int port = 0;
};

TEST(MatchLobby, HostAndJoinThenBothSeeTheOtherAndTheHostStartsTheArenaForBoth) {
    TwoHubs hubs;
    hubs.host.Tap("HostMatch");
    EXPECT_TRUE(hubs.host.Object("MatchLobby").activeSelf());
    EXPECT_EQ(TwoHubs::TextOf(hubs.host, "MatchStatus"),
              "Waiting for a player at 127.0.0.1:" + std::to_string(hubs.port));
    EXPECT_EQ(TwoHubs::TextOf(hubs.host, "MatchLobbyCardTitle"), "HOST A MATCH");
    EXPECT_FALSE(hubs.host.Object("MatchStart").activeSelf());

    hubs.guest.Tap("JoinMatch");
    hubs.guest.Object("MatchAddressField")
        .GetComponent<InputField>()
        ->SetText("127.0.0.1:" + std::to_string(hubs.port));
    hubs.guest.Tap("MatchConnect");
    ASSERT_TRUE(hubs.RunUntil([&] {
        return TwoHubs::TextOf(hubs.host, "MatchPeer") == "Ben plays as the boy" &&
               TwoHubs::TextOf(hubs.guest, "MatchPeer") == "Ada plays as the girl";
    })) << TwoHubs::TextOf(hubs.guest, "MatchStatus");
    EXPECT_EQ(TwoHubs::TextOf(hubs.guest, "MatchStatus"), "Joined. The host starts the match.");
    // The address is kept for the next time.
    EXPECT_EQ(hubs.guest.world->prefs().GetString(MatchLobby::kAddressKey),
              "127.0.0.1:" + std::to_string(hubs.port));

    ASSERT_TRUE(hubs.host.Object("MatchStart").activeSelf());
    hubs.host.Tap("MatchStart");
    ASSERT_TRUE(hubs.RunUntil([&] {
        return hubs.host.scene() == kArenaScene.name && hubs.guest.scene() == kArenaScene.name;
    }));

    // Left from the host's pause menu: both go through "LoadScene" back to the hub.
    bool bothInLoadScene = false;
    hubs.RunUntil([&] { return hubs.host.world->FindObjectOfType<PauseMenu>() != nullptr; });
    hubs.host.world->FindObjectOfType<PauseMenu>()->LoadScene(0);
    ASSERT_TRUE(hubs.RunUntil(
        [&] {
            bothInLoadScene |=
                hubs.host.scene() == kLoadScene.name && hubs.guest.scene() == kLoadScene.name;
            return hubs.host.scene() == kHubScene.name && hubs.guest.scene() == kHubScene.name;
        },
        15.0));
    EXPECT_TRUE(bothInLoadScene);
    // Back in the hub, the match is over on both.
    hubs.RunUntil([&] { return !hubs.guest.world->network().isClientActive(); }, 1.0);
    EXPECT_FALSE(hubs.host.world->network().isClientActive());
    EXPECT_FALSE(hubs.guest.world->network().isClientActive());
}

TEST(MatchLobby, AnAddressThatIsNoneOrAHostThatIsGoneIsSaidInTheLobby) {
    TwoHubs hubs;
    hubs.guest.Tap("JoinMatch");
    auto* field = hubs.guest.Object("MatchAddressField").GetComponent<InputField>();
    field->SetText("127.0.0.1:99999");
    hubs.guest.Tap("MatchConnect");
    EXPECT_EQ(TwoHubs::TextOf(hubs.guest, "MatchStatus"),
              "Type the address the host's screen shows, like 192.168.1.20:" +
                  std::to_string(hubs.port) + ".");

    hubs.host.Tap("HostMatch");
    field->SetText("127.0.0.1:" + std::to_string(hubs.port));
    hubs.guest.Tap("MatchConnect");
    ASSERT_TRUE(hubs.RunUntil([&] { return hubs.host.world->network().isConnected(); }));
    hubs.guest.Tap("MatchLeave");
    ASSERT_TRUE(hubs.RunUntil([&] { return hubs.host.world->network().peerLost(); }));
    EXPECT_NE(
        TwoHubs::TextOf(hubs.host, "MatchStatus").find("The other player has left the match."),
        std::string::npos)
        << TwoHubs::TextOf(hubs.host, "MatchStatus");
}

}  // namespace
}  // namespace calcora::hub_test
