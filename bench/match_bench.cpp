// The match's cost: the bytes each way of a bot match over the memory link, a command's round
// trip over ENet on loopback, and what the networking layer and the networked player add to an
// arena frame (a frame of a match against one of a round played alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bot/autoplay_bot.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "platform/net/enet_transport.h"
#include "platform/net/memory_transport.h"
#include "platform/world.h"
#include "player/versus/player.h"
#include "progress/progress_keepers.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Side {
    explicit Side(uint64_t seed)
        : round({.seed = seed, .captureLog = false}), world(*round.world), bot({.seed = seed}) {
        CreateProgressKeepers(world);
        world.prefs().SetInt(keys::kMode, 2);
        world.scenes().LoadScene(kEmptyScene.name);
        world.Tick(kFrame);
    }
    void Frame() {
        bot.Step(world);
        world.Tick(kFrame);
    }
    bool Playing() const {
        const TimerScript* timer = TimerScript::instance(world);
        return world.scenes().GetActiveScene().name == kArenaScene.name && timer &&
               timer->bIsTimerStarted;
    }
    round_test::RoundWorld round;
    World& world;
    AutoplayBot bot;
};

// Two devices in the arena of a match, both bots playing: over a memory link, or over ENet on
// loopback.
struct Match {
    explicit Match(bool enet = false) : host(1), client(2) {
        if (enet) {
            std::string error;
            auto listening = ListenEnet("127.0.0.1", 0, error);
            const std::string at = listening->Describe();
            const auto port = static_cast<uint16_t>(std::stoi(at.substr(at.rfind(':') + 1)));
            host.world.network().StartHost(std::move(listening));
            client.world.network().StartClient(ConnectEnet("127.0.0.1", port, error));
        } else {
            host.world.network().StartHost(network.Listen(1));
            client.world.network().StartClient(network.Connect(1));
        }
        for (int i = 0; i < 600 && !client.world.network().isConnected(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host.world.network().ServerChangeScene(kArenaScene.name);
        for (int i = 0; i < 60 * 30 && !(host.Playing() && client.Playing()); ++i) Frame();
    }
    void Frame() {
        host.Frame();
        client.Frame();
    }
    MemoryNetwork network;
    Side host;
    Side client;
};

// Plays the match to both bots' ends and reports each way's bytes per second of play, as the
// networking layer counts them.
void ReportBytesPerSecond(benchmark::State& state, Match& match,
                          uint64_t (NetworkManager::*counted)() const) {
    const NetworkManager& host = match.host.world.network();
    const NetworkManager& client = match.client.world.network();
    const uint64_t hostBefore = (host.*counted)();
    const uint64_t clientBefore = (client.*counted)();
    int frames = 0;
    while (!match.host.bot.finished() || !match.client.bot.finished()) {
        match.Frame();
        if (++frames > 60 * 60 * 10) break;
    }
    const double seconds = frames * kFrame;
    state.counters["host_to_client_B_per_s"] =
        static_cast<double>((host.*counted)() - hostBefore) / seconds;
    state.counters["client_to_host_B_per_s"] =
        static_cast<double>((client.*counted)() - clientBefore) / seconds;
}

// A whole match's traffic, in bytes per second of play each way.
void BM_MatchBytesPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        Match match;
        ReportBytesPerSecond(state, match, &NetworkManager::bytesSent);
    }
}
BENCHMARK(BM_MatchBytesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same over ENet on loopback, counted on the wire: ENet's headers and acknowledgements and
// the IPv4 and UDP headers of every datagram, per second of play.
void BM_EnetMatchWireBytesPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        Match match(true);
        if (!match.host.Playing() || !match.client.Playing()) {
            state.SkipWithError("the match did not start");
            break;
        }
        ReportBytesPerSecond(state, match, &NetworkManager::bytesOnWire);
    }
}
BENCHMARK(BM_EnetMatchWireBytesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// An arena frame of a match (both devices' bots playing) against one of the arena alone; the
// difference is what the link and the networked players add.
void BM_ArenaFrameInMatch(benchmark::State& state) {
    Match match;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        match.host.Frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        match.client.Frame();
        if (match.host.bot.finished()) state.SkipWithError("the round ended");
    }
}
BENCHMARK(BM_ArenaFrameInMatch)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_ArenaFrameAlone(benchmark::State& state) {
    Side alone(1);
    alone.world.scenes().LoadScene(kArenaScene.name);
    for (int i = 0; i < 60 * 30 && !alone.Playing(); ++i) alone.Frame();
    for (auto _ : state) {
        alone.Frame();
        if (alone.bot.finished()) state.SkipWithError("the round ended");
    }
}
BENCHMARK(BM_ArenaFrameAlone)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The smallest networked object: one number a command sets and the server sends back.
class Echo : public NetworkBehaviour {
  public:
    int32_t value = 0;
    bool OnSerialize(NetWriter& writer, bool initialState) override {
        if (!initialState) writer.WritePackedUInt32(syncDirtyBits());
        writer.WritePackedInt32(value);
        return true;
    }
    bool OnDeserialize(NetReader& reader, bool initialState) override {
        if (!initialState) reader.ReadPackedUInt32();
        value = reader.ReadPackedInt32();
        return reader.ok();
    }
    bool OnCommand(uint32_t, NetReader& reader) override {
        value = reader.ReadPackedInt32();
        SetDirtyBit(1);
        return reader.Finish();
    }
    void Send(int32_t v) {
        NetWriter argument;
        argument.WritePackedInt32(v);
        SendCommand(1, argument);
    }
};

std::unique_ptr<World> EchoWorld() {
    auto world = std::make_unique<World>(QuietWorldOptions());
    world->log().SetCapture(false);
    world->network().RegisterType(
        "Player", [](World& w) { return w.CreateObject("Echo")->AddComponent<Echo>(); });
    return world;
}

Echo* Own(World& world) {
    for (Echo* e : world.FindObjectsOfType<Echo>()) {
        if (e->hasAuthority()) return e;
    }
    return nullptr;
}

// A command from the client to the host and the change it makes back, over ENet on
// loopback, both ends polled as fast as they go; the median of the round trips.
void BM_EnetCommandRoundTrip(benchmark::State& state) {
    std::unique_ptr<World> host = EchoWorld(), client = EchoWorld();
    std::string error;
    auto listening = ListenEnet("127.0.0.1", 0, error);
    if (!listening) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string at = listening->Describe();
    const auto port = static_cast<uint16_t>(std::stoi(at.substr(at.rfind(':') + 1)));
    host->network().StartHost(std::move(listening));
    client->network().StartClient(ConnectEnet("127.0.0.1", port, error));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Own(*client) && std::chrono::steady_clock::now() < deadline) {
        host->Tick(0.0f);
        client->Tick(0.0f);
    }
    if (!Own(*client)) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<double> trips;
    int32_t next = 1;
    for (auto _ : state) {
        Echo* own = Own(*client);
        const auto start = std::chrono::steady_clock::now();
        own->Send(next);
        client->Tick(0.0f);
        while (own->value != next) {
            host->Tick(0.0f);
            client->Tick(0.0f);
        }
        trips.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        ++next;
    }
    std::sort(trips.begin(), trips.end());
    state.counters["median_us"] = trips[trips.size() / 2];
}
BENCHMARK(BM_EnetCommandRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calcora
