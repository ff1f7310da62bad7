#include "menus/match_lobby.h"

#include "flow/pref_keys.h"
#include "flow/round_start.h"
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

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get(); o && o->activeSelf() != active) o->SetActive(active);
}

void Show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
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

void MatchLobby::Open(bool hosting) {
    World& w = world();
    hosting_ = hosting;
    failure_.clear();
    WriteRoundStart(w.prefs(), RoundMode::Arena, 0, 0);
    const std::string name = w.prefs().GetString(keys::kPlayerName);
    w.network().playerName = name.empty() ? "Player" : name;
    SetActive(panel, true);
    SetActive(joinRow, !hosting);
    Show(title, hosting ? "HOST A MATCH" : "JOIN A MATCH");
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
}

void MatchLobby::Update() {
    GameObject* shown = panel.get();
    if (!shown || !shown->activeSelf()) return;
    World& w = world();
    const NetworkManager& network = w.network();
    if (Text* text = addressText.get()) {
        // An empty field shows, faintly, what kind of address goes in.
        const InputField* field = addressField.get();
        const bool typed = field && !field->text().empty();
        text->text = typed ? field->text() : "192.168.1.20";
        text->color.a = typed ? 1.0f : 0.45f;
    }
    const Player* other = OtherPlayer(w);
    Show(peerLine, other && network.isConnected() ? network.peerName() + " plays as the " +
                                                        (other->gender != 0 ? "boy" : "girl")
                                                  : "");
    const bool startable = hosting_ && network.connectionCount() > 1;
    SetActive(startButton, startable);
    if (RectTransform* leave = leaveButton.get())
        leave->anchoredPosition.x = startable ? 130.0f : 0.0f;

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
