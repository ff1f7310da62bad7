/*
 * Plays one side of a two-device arena round with a bot and reports it as text lines. Start writes
 * the round's keys and opens the link; Step, called before each World tick, then goes from waiting
 * for the peer to the arena, the bot's play and a pause after the end. Done and failure are both
 * final: later steps do nothing.
 */
#include "app/match_driver.h"

#include <cstdio>

#include "flow/pref_keys.h"
#include "flow/round_start.h"
#include "flow/scene_names.h"
#include "platform/net/enet_transport.h"
#include "platform/world.h"
#include "player/versus/player.h"

namespace calcora {

namespace {

constexpr uint16_t kDefaultPort = 7777;
// Real seconds the two stand in the lobby before the host starts.
constexpr double kLobbySeconds = 0.5;

// The networked player whose deals are reported: the host's own; on the client, its copy of
// the host's.
Player* Dealer(World& world) {
    for (Player* player : world.FindObjectsOfType<Player>()) {
        if (world.network().isServer() == player->hasAuthority()) return player;
    }
    return nullptr;
}

}  // namespace

// FNV-1a over the board's bytes as 16 hex digits, so two devices' boards compare at a glance. The
// bytes are read unsigned: 0xE9 mixes in as 233, where a signed char would also flip the upper
// bits.
std::string BoardHash(const std::string& board) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : board) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

MatchDriver::MatchDriver(MatchChoice match, AutoplayBot::Options bot)
    : match_(std::move(match)), bot_(bot) {
    // print is looked up at each answer, so it may be set after construction.
    bot_.onAnswer = [this](const std::string& answer, bool right) {
        if (print) print("answer: " + answer + (right ? " right" : " wrong"));
    };
}

bool MatchDriver::Start(World& world, std::string& error) {
    WriteRoundStart(world.prefs(), RoundMode::Arena, 0, 0);
    const int setting = world.settings().GetInt("network_port", kDefaultPort);
    const uint16_t port = match_.port != 0 ? match_.port : static_cast<uint16_t>(setting);
    NetworkManager& network = world.network();
    network.playerName = match_.host ? "Host bot" : "Guest bot";
    if (match_.host) {
        auto transport = ListenEnet(match_.bindAddress, port, error);
        if (!transport) return false;
        network.StartHost(std::move(transport));
        if (print) print("hosting: " + network.address());
        return true;
    }
    auto transport = ConnectEnet(match_.joinAddress, port, error);
    if (!transport) return false;
    network.StartClient(std::move(transport));
    return true;
}

void MatchDriver::Step(World& world, double seconds) {
    if (done_ || !failure_.empty()) return;
    NetworkManager& network = world.network();
    if (connectedAt_ < 0.0 && network.isConnected()) connectedAt_ = seconds;
    if (!started_) {
        // Applies only before the arena. Once started, a lost peer just prints a line and the bot
        // plays on.
        if (!network.isClientActive() || (connectedAt_ < 0.0 && seconds > kWaitForPeerSeconds)) {
            failure_ = network.notice().empty() ? "no device joined" : network.notice();
            return;
        }
        // Only the host asks for the scene change, and asked_ keeps it to one request while the
        // arena is not yet active.
        if (match_.host && !asked_ && connectedAt_ >= 0.0 &&
            seconds - connectedAt_ > kLobbySeconds) {
            network.ServerChangeScene(kArenaScene.name);
            asked_ = true;
        }
        started_ = world.scenes().GetActiveScene().name == kArenaScene.name;
    }
    // Looked up every step, since the dealer may appear late or be replaced; a new one gets the
    // callback and periods_ counts on.
    if (Player* now = Dealer(world); now && now != dealer_) {
        dealer_ = now;
        dealer_->onPeriodDeal = [this](const std::string& board, const std::string& target) {
            if (print) {
                print("period: " + std::to_string(++periods_) + " board=" + BoardHash(board) +
                      " target=" + target);
            }
        };
    }
    if (network.peerLost() && !lostShown_) {
        if (print) print("peer: lost");
        lostShown_ = true;
    }
    if (bot_.finished()) {
        if (afterEnd_ < 0) {
            afterEnd_ = kAfterEndFrames;
            endedAt_ = seconds;
        }
        if (afterEnd_ > 0) --afterEnd_;
        // Headless frames run faster than real time, so the frame count alone would close the link
        // early. With the link already down, only the frames are waited for.
        const bool waited = seconds - endedAt_ >= kAfterEndSeconds || !network.isConnected();
        if (afterEnd_ == 0 && waited) {
            if (print) {
                print("outcome: " + *bot_.outcome() +
                      " opponent=" + std::to_string(world.prefs().GetInt(keys::kScore)));
            }
            done_ = true;
            network.Stop();
        }
        return;
    }
    if (started_) bot_.Step(world);
}

}  // namespace calcora
