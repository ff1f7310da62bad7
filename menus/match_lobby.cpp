#include "menus/match_lobby.h"

#include "flow/pref_keys.h"
#include "flow/round_start.h"
#include "menus/moving_camera.h"
#include "menus/new_loader.h"
#include "platform/net/enet_transport.h"
#include "platform/net/net_address.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "player/versus/player.h"

namespace calcora {

namespace {

// What an empty address field shows, faintly, as the kind of address that goes in.
constexpr const char* kAddressHint = "192.168.1.20";
constexpr float kHintAlpha = 0.45f;
// Where LEAVE stands beside START, and alone.
constexpr float kLeaveBesideStart = 115.0f;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get(); o && o->activeSelf() != active) o->SetActive(active);
}

// Written only when it changes: copied every frame it would be work for nothing.
void Show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

// The other device's networked player, once its copy is here.
const Player* OtherPlayer(World& world) {
    for (const Player* player : world.FindObjectsOfType<Player>()) {
        if (!player->hasAuthority()) return player;
    }
    return nullptr;
}

}  // namespace

uint16_t MatchLobby::Port() const {
    const int port = world().settings().GetInt("network_port", kDefaultPort);
    return port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kDefaultPort;
}

bool MatchLobby::isOpen() const {
    const GameObject* shown = panel.get();
    return shown && shown->activeSelf();
}

void MatchLobby::Open(bool hosting) {
    World& w = world();
    hosting_ = hosting;
    returning_ = false;
    failure_.clear();
    WriteRoundStart(w.prefs(), RoundMode::Arena, 0, 0);
    const std::string name = w.prefs().GetString(keys::kPlayerName);
    w.network().playerName = name.empty() ? "Player" : name;
    SetActive(panel, true);
    Show(title, hosting ? "HOST A MATCH" : "JOIN A MATCH");
    Show(ownName, w.network().playerName);
    SetActive(stand, true);
    SetActive(navigation, false);
    GoHome();
}

// The two characters stand in front of the home island: the lobby is seen from there. A glide
// under way takes no other, so one still on its way ends first.
void MatchLobby::GoHome() {
    MovingCamera* rig = MovingCamera::instance(world());
    if (!rig) return;
    if (!rig->mainCurrent() && !rig->moveMe && !rig->disableButtons) rig->MoveCameraToMain();
    // Home's own bars would lie over the lobby.
    SetActive(rig->topBar, false);
    SetActive(rig->settingsBar, false);
}

void MatchLobby::Host() {
    Open(true);
    std::string error;
    // Every interface of this machine, unless the settings name one (tests keep to loopback).
    const std::string bind = world().settings().GetString("network_bind", "0.0.0.0");
    auto transport = ListenEnet(bind, Port(), error);
    if (!transport) {
        failure_ = "Cannot host: " + error + ".";
        return;
    }
    world().network().StartHost(std::move(transport));
    // Listening everywhere, the address others use is this machine's on the local network.
    shownAddress_ =
        (bind == "0.0.0.0" ? LocalNetworkAddress() : bind) + ":" + std::to_string(Port());
}

void MatchLobby::OpenJoin() {
    Open(false);
    if (InputField* field = addressField.get()) {
        field->SetText(world().prefs().GetString(kAddressKey));
    }
}

void MatchLobby::Join() {
    World& w = world();
    InputField* field = addressField.get();
    const std::string typed = field ? field->text() : std::string();
    const std::optional<NetAddress> address = ParseAddress(typed, Port());
    if (!address) {
        failure_ = "Type the address the host's screen shows, like 192.168.1.20:" +
                   std::to_string(Port()) + ".";
        return;
    }
    w.prefs().SetString(kAddressKey, typed);
    std::string error;
    auto transport = ConnectEnet(address->host, address->port, error);
    if (!transport) {
        failure_ = "Cannot join: " + error + ".";
        return;
    }
    failure_.clear();
    w.network().StartClient(std::move(transport));
    shownAddress_ = address->host + ":" + std::to_string(address->port);
}

void MatchLobby::StartMatch() {
    World& w = world();
    if (w.network().connectionCount() < 2) return;
    if (NewLoader* loader = NewLoader::instance(w)) {
        loader->LoadLegacy1();
    } else {
        w.log().Error("MatchLobby: no NewLoader to start the match");
    }
}

void MatchLobby::Leave() {
    world().network().Stop();
    SetActive(panel, false);
    SetActive(stand, false);
    SetActive(navigation, true);
    returning_ = true;
}

void MatchLobby::Update() {
    World& w = world();
    if (returning_) {
        // The way back waits, as the way home does, for a glide under way to end.
        MovingCamera* rig = MovingCamera::instance(w);
        if (!rig || (!rig->moveMe && !rig->disableButtons)) {
            if (rig) rig->MoveCameraToGamemode();
            returning_ = false;
        }
    }
    if (!isOpen()) return;
    GoHome();
    const NetworkManager& network = w.network();
    // Once joining, the address is typed: the row comes back only when the link has ended.
    SetActive(joinRow, !hosting_ && !network.isClientActive());
    if (Text* text = addressText.get()) {
        const InputField* field = addressField.get();
        const bool typed = field && !field->text().empty();
        Show(addressText, typed ? field->text() : kAddressHint);
        const float alpha = typed ? 1.0f : kHintAlpha;
        if (text->color.a != alpha) text->color.a = alpha;
    }
    const Player* other = network.isConnected() ? OtherPlayer(w) : nullptr;
    SetActive(otherTag, other != nullptr);
    if (other) {
        Show(otherName, network.peerName());
        Show(peerLine,
             network.peerName() + " plays as the " + (other->gender != 0 ? "boy" : "girl"));
    } else {
        Show(peerLine, "");
    }
    const bool startable = hosting_ && network.connectionCount() > 1;
    SetActive(startButton, startable);
    if (RectTransform* leave = leaveButton.get()) {
        const float x = startable ? kLeaveBesideStart : 0.0f;
        if (leave->anchoredPosition.x != x) leave->anchoredPosition.x = x;
    }
    ShowStatus();
}

void MatchLobby::ShowStatus() {
    const NetworkManager& network = world().network();
    std::string line;
    if (!failure_.empty()) {
        line = failure_;
    } else if (!network.isClientActive()) {
        line = network.notice().empty() ? (hosting_ ? "" : "Type the host's address.")
                                        : network.notice();
    } else if (hosting_) {
        line = network.isConnected() ? "Ready: start the match."
                                     : "Waiting for a player at " + shownAddress_;
        if (!network.isConnected() && !network.notice().empty()) {
            line += "\n" + network.notice();
        }
    } else {
        line = network.isConnected() ? "Joined. The host starts the match."
                                     : "Joining " + shownAddress_ + "...";
    }
    Show(status, line);
}

}  // namespace calcora
