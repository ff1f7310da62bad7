#include "menus/match_lobby.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "menus/pause_menu.h"
#include "platform/camera.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "player/versus/player.h"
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
        host.world->prefs().SetString(keys::kFemaleMaterial, "Skins/Girl/Sunset");
        guest.world->prefs().SetString(keys::kPlayerName, "Ben");
        guest.world->prefs().SetInt(keys::kGender, 1);
        guest.world->prefs().SetString(keys::kMaleMaterial, "Skins/Boy/Ocean");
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

// The other device's networked character here, once its copy has come.
const Player* Copy(HubWorld& hub) {
    for (const Player* player : hub.world->FindObjectsOfType<Player>()) {
        if (!player->hasAuthority()) return player;
    }
    return nullptr;
}

// A character of the lobby as one side shows it.
struct Figure {
    const GameObject* character;
    bool boy;
    std::string skin;
    // Its two models are named <prefix>Girl and <prefix>Boy, their meshes <model>Mesh.
    std::string prefix;
    const char* tag;
    std::string name;
};

// The window shapes every screen holds at, from 4:3 to 21:9 and a phone held upright.
const Screen kShapes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};

// The figure wears its model and outfit, stands in the window beside the lobby's card (feet,
// middle, head and both sides) and has its name hung under its feet, at every window shape.
void ExpectStandsInView(HubWorld& hub, const Figure& figure) {
    SCOPED_TRACE(figure.name + " as " + std::string(figure.tag) + " shows it");
    ASSERT_NE(figure.character, nullptr);
    EXPECT_TRUE(figure.character->activeInHierarchy());
    const std::string shown = figure.prefix + (figure.boy ? "Boy" : "Girl");
    const std::string hidden = figure.prefix + (figure.boy ? "Girl" : "Boy");
    const GameObject* mesh = figure.character->Find(shown + "/" + shown + "Mesh");
    const GameObject* other = figure.character->Find(hidden + "/" + hidden + "Mesh");
    ASSERT_TRUE(mesh && other);
    EXPECT_TRUE(mesh->activeInHierarchy());
    EXPECT_FALSE(other->activeInHierarchy());
    const auto* renderer = mesh->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->material);
    EXPECT_EQ(renderer->material->name, figure.skin);

    const Screen before = hub.world->screen();
    for (const Screen& shape : kShapes) {
        hub.world->screen() = shape;
        hub.Frame();
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        const Camera* camera = Camera::main(*hub.world);
        ASSERT_NE(camera, nullptr);
        const Rect window{0.0f, 0.0f, static_cast<float>(shape.width),
                          static_cast<float>(shape.height)};
        const Rect card = hub.Object("MatchLobbyCard").GetComponent<RectTransform>()->ScreenRect();
        const glm::vec3 feet = figure.character->transform().position();
        const float height = 1.2f * figure.character->transform().localScale().y;
        for (const glm::vec3 part :
             {glm::vec3(0.0f), glm::vec3(0.0f, height * 0.5f, 0.0f), glm::vec3(0.0f, height, 0.0f),
              glm::vec3(-0.3f, height * 0.5f, 0.0f), glm::vec3(0.3f, height * 0.5f, 0.0f)}) {
            const glm::vec3 at = camera->WorldToScreenPoint(feet + part);
            EXPECT_GT(at.z, 0.0f);
            EXPECT_TRUE(window.Contains(at)) << at.x << ", " << at.y;
            EXPECT_FALSE(card.Contains(at)) << at.x << ", " << at.y;
        }
        const GameObject& tag = hub.Object(figure.tag);
        EXPECT_TRUE(tag.activeInHierarchy());
        EXPECT_EQ(tag.Find(std::string(figure.tag) + "Text")->GetComponent<Text>()->text,
                  figure.name);
        const Rect hung = tag.GetComponent<RectTransform>()->ScreenRect();
        const glm::vec3 under = camera->WorldToScreenPoint(feet);
        // Under the figure: seen from above, the point a little below the feet lies a few pixels
        // aside.
        EXPECT_LT(std::abs(hung.center().x - under.x), hung.width * 0.25f);
        EXPECT_GT(hung.y, under.y);
        EXPECT_TRUE(window.Contains({hung.x, hung.y}) &&
                    window.Contains({hung.x + hung.width, hung.y + hung.height}));
        EXPECT_TRUE(hung.x > card.x + card.width || hung.x + hung.width < card.x)
            << "the name lies on the card";
    }
    hub.world->screen() = before;
    hub.Frame();
}

TEST(MatchLobby, HostAndJoinThenBothSeeTheOtherAndTheHostStartsTheArenaForBoth) {
    TwoHubs hubs;
    hubs.host.Tap("HostMatch");
    EXPECT_TRUE(hubs.host.Object("MatchLobby").activeSelf());
    EXPECT_EQ(TwoHubs::TextOf(hubs.host, "MatchStatus"),
              "Waiting for a player at 127.0.0.1:" + std::to_string(hubs.port));
    EXPECT_EQ(TwoHubs::TextOf(hubs.host, "MatchLobbyCardTitle"), "HOST A MATCH");
    EXPECT_FALSE(hubs.host.Object("MatchStart").activeSelf());
    // The lobby is seen from home, where the host's own character stands alone.
    hubs.host.AwaitGlide();
    EXPECT_EQ(hubs.host.cameraAt(), MovingCamera::kMainPos);
    EXPECT_EQ(Copy(hubs.host), nullptr);
    EXPECT_FALSE(hubs.host.Object("MatchOtherTag").activeSelf());

    hubs.guest.Tap("JoinMatch");
    hubs.guest.AwaitGlide();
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
    // Each sees both characters: its own, and the other's networked one at its lobby place.
    const GameObject* hostOwn = &hubs.host.Object("MatchOwnCharacter");
    const GameObject* guestOwn = &hubs.guest.Object("MatchOwnCharacter");
    ExpectStandsInView(hubs.host,
                       {hostOwn, false, "Skins/Girl/Sunset", "MatchOwn", "MatchOwnTag", "Ada"});
    ExpectStandsInView(hubs.host, {&Copy(hubs.host)->gameObject(), true, "Skins/Boy/Ocean", "",
                                   "MatchOtherTag", "Ben"});
    ExpectStandsInView(hubs.guest,
                       {guestOwn, true, "Skins/Boy/Ocean", "MatchOwn", "MatchOwnTag", "Ben"});
    ExpectStandsInView(hubs.guest, {&Copy(hubs.guest)->gameObject(), false, "Skins/Girl/Sunset", "",
                                    "MatchOtherTag", "Ada"});
    EXPECT_EQ(Copy(hubs.host)->gameObject().transform().position(), Player::kLobbyPlace);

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
    ASSERT_TRUE(hubs.RunUntil([&] { return Copy(hubs.host) && Copy(hubs.guest); }));
    hubs.guest.Tap("MatchLeave");
    ASSERT_TRUE(hubs.RunUntil([&] { return hubs.host.world->network().peerLost(); }));
    EXPECT_NE(
        TwoHubs::TextOf(hubs.host, "MatchStatus").find("The other player has left the match."),
        std::string::npos)
        << TwoHubs::TextOf(hubs.host, "MatchStatus");
    // The other's character went with it; the host's own still waits on its stand.
    hubs.host.Frame();
    EXPECT_EQ(Copy(hubs.host), nullptr);
    EXPECT_FALSE(hubs.host.Object("MatchOtherTag").activeSelf());
    EXPECT_TRUE(hubs.host.Object("MatchOwnCharacter").activeInHierarchy());

    // Left, by its button or the back key, a lobby goes back to the arena's choices.
    EXPECT_FALSE(hubs.guest.Object("MatchLobbyStand").activeSelf());
    hubs.host.PressKey(Key::Escape);
    EXPECT_FALSE(hubs.host.Object("MatchLobby").activeSelf());
    EXPECT_FALSE(hubs.host.world->network().isClientActive());
    for (HubWorld* hub : {&hubs.host, &hubs.guest}) {
        hub->Seconds(MovingCamera::kSectionGlide * 2 + 0.3);
        EXPECT_EQ(hub->cameraAt(), MovingCamera::kGamemodePos);
        EXPECT_TRUE(hub->Object("ArenaMenu").activeInHierarchy());
        EXPECT_TRUE(hub->Object("NavigationCanvas").activeSelf());
        EXPECT_FALSE(hub->Object("MatchLobbyStand").activeSelf());
    }
}

TEST(MatchLobby, OpenedWhileTheCameraStillGlidesToTheModesItIsSeenFromHomeOnceTheGlideEnds) {
    HubWorld hub;
    std::random_device seed;
    hub.world->settings().Set("network_port",
                              std::uniform_int_distribution<int>(20000, 60000)(seed));
    hub.world->settings().Set("network_bind", "127.0.0.1");
    hub.Tap("PlayButton");
    hub.Tap("ArenaCardPlay");
    hub.Tap("HostMatch");
    ASSERT_TRUE(hub.Object("MatchLobby").activeSelf());
    ASSERT_TRUE(hub.rig().moveMe) << "the lobby opened after the glide to the modes";
    hub.Seconds(MovingCamera::kSectionGlide * 2 + 0.3);
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kMainPos);
    EXPECT_FALSE(hub.Object("TopBar").activeInHierarchy());
    EXPECT_FALSE(hub.Object("NavigationCanvas").activeSelf());
}

}  // namespace
}  // namespace calcora::hub_test
