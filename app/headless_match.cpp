#include "app/headless_match.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/game_world.h"
#include "app/headless_runner.h"
#include "bot/autoplay_bot.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/net/enet_transport.h"
#include "platform/net/net_address.h"
#include "player/versus/player.h"
#include "progress/progress_keepers.h"

namespace calcora {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Real time per frame: a three-minute round in about eleven seconds.
constexpr auto kPace = std::chrono::microseconds(1000);
constexpr uint16_t kDefaultPort = 7777;
// Game time kept ticking after the round's end, for the other device's last score to arrive.
constexpr int kAfterEndFrames = 120;
// How long a host waits for a device, and a client for its welcome, in real seconds.
constexpr double kWaitForPeerSeconds = 60.0;
constexpr double kLobbySeconds = 0.5;

// The device's networked player whose deals are reported: the host's own; on the client, its
// copy of the host's.
Player* Dealer(World& world) {
    for (Player* player : world.FindObjectsOfType<Player>()) {
        if (world.network().isServer() == player->hasAuthority()) return player;
    }
    return nullptr;
}

}  // namespace

std::optional<MatchChoice> ParseJoin(const std::string& text) {
    const std::optional<NetAddress> address = ParseAddress(text, 0);
    if (!address) return std::nullopt;
    MatchChoice choice;
    choice.joinAddress = address->host;
    choice.port = address->port;
    return choice;
}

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

int RunHeadlessMatch(const HeadlessOptions& options, const MatchChoice& match) {
    GameWorld game = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys, false, {}});
    if (!game.world) {
        std::cerr << "calcora: " << game.error << "\n";
        return kExitFolderInUse;
    }
    World& world = *game.world;
    CreateProgressKeepers(world);
    PrepareRound(world.prefs(), {RoundMode::Arena, 0, 1});
    world.scenes().LoadScene(kEmptyScene.name);
    world.Tick(kFrame);

    const int setting = world.settings().GetInt("network_port", kDefaultPort);
    const uint16_t port = match.port != 0 ? match.port : static_cast<uint16_t>(setting);
    NetworkManager& network = world.network();
    network.playerName = match.host ? "Host bot" : "Guest bot";
    std::string error;
    if (match.host) {
        auto transport = ListenEnet(match.bindAddress, port, error);
        if (!transport) {
            std::cerr << "calcora: cannot host: " << error << "\n";
            return 2;
        }
        network.StartHost(std::move(transport));
        std::cout << "hosting: " << network.address() << std::endl;
    } else {
        auto transport = ConnectEnet(match.joinAddress, port, error);
        if (!transport) {
            std::cerr << "calcora: cannot join: " << error << "\n";
            return 2;
        }
        network.StartClient(std::move(transport));
    }

    AutoplayBot bot({options.seed, options.wrongRate});
    bot.onAnswer = [](const std::string& answer, bool right) {
        std::cout << "answer: " << answer << (right ? " right" : " wrong") << std::endl;
    };
    int periods = 0;
    const auto report = [&periods](const std::string& board, const std::string& target) {
        std::cout << "period: " << ++periods << " board=" << BoardHash(board)
                  << " target=" << target << std::endl;
    };

    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double connectedAt = -1.0;
    bool asked = false, started = false, lostShown = false;
    Player* dealer = nullptr;
    int afterEnd = -1;
    constexpr long kLimit = 60L * 60 * 30;
    for (long frame = 0; frame < kLimit && !world.quitRequested(); ++frame) {
        std::this_thread::sleep_until(start + frame * kPace);
        if (connectedAt < 0.0 && network.isConnected()) connectedAt = seconds();
        if (!started) {
            if (!network.isClientActive() ||
                (connectedAt < 0.0 && seconds() > kWaitForPeerSeconds)) {
                std::cerr << "calcora: "
                          << (network.notice().empty() ? "no device joined" : network.notice())
                          << "\n";
                world.Quit();
                return 4;
            }
            if (match.host && !asked && connectedAt >= 0.0 &&
                seconds() - connectedAt > kLobbySeconds) {
                network.ServerChangeScene(kArenaScene.name);
                asked = true;
            }
            started = world.scenes().GetActiveScene().name == kArenaScene.name;
        }
        if (Player* now = Dealer(world); now && now != dealer) {
            dealer = now;
            dealer->onPeriodDeal = report;
        }
        if (network.peerLost() && !lostShown) {
            std::cout << "peer: lost" << std::endl;
            lostShown = true;
        }
        if (started) bot.Step(world);
        world.Tick(kFrame);
        if (bot.finished() && afterEnd < 0) afterEnd = kAfterEndFrames;
        if (afterEnd >= 0 && afterEnd-- == 0) break;
    }
    if (!bot.finished()) {
        std::cerr << "calcora: the round did not end\n";
        world.Quit();
        return 1;
    }
    std::cout << "outcome: " << *bot.outcome() << " opponent=" << world.prefs().GetInt(keys::kScore)
              << std::endl;
    network.Stop();
    world.Quit();
    return 0;
}

}  // namespace calcora
