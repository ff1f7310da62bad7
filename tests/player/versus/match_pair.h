/*
 * Runs a whole two-player match in one process: two devices, each with its own world and bot,
 * joined by a memory network. MatchPair connects them in its constructor and then moves both
 * forward one frame at a time, so a test can change one side, run a few frames and compare it with
 * the other. A transport wrapped around each end notes the commands sent without changing the
 * traffic.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "platform/net/memory_transport.h"
#include "platform/net/net_message.h"
#include "platform/net/net_reader.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/versus/board_string.h"
#include "player/versus/player.h"
#include "progress/progress_keepers.h"
#include "questions/answer_manager.h"
#include "support/round_world.h"

namespace calcora::versus_test {

inline constexpr uint16_t kPort = 7777;

// A transport that keeps the command identifiers its device sends.
class CommandSpy final : public Transport {
  public:
    explicit CommandSpy(std::unique_ptr<Transport> inner) : inner_(std::move(inner)) {}
    bool Poll(TransportEvent& event) override { return inner_->Poll(event); }
    void Send(PeerId peer, uint8_t channel, Delivery delivery,
              std::span<const uint8_t> data) override {
        // A command message starts with its kind byte, followed by the packed identifier. The
        // reader only looks at the bytes; the same span is passed on below.
        NetReader reader(data);
        if (reader.ReadByte() == static_cast<uint8_t>(MessageKind::Command)) {
            sent->push_back(reader.ReadPackedUInt32());
        }
        inner_->Send(peer, channel, delivery, data);
    }
    void Flush() override { inner_->Flush(); }
    void Disconnect(PeerId peer) override { inner_->Disconnect(peer); }
    std::string Describe() const override { return inner_->Describe(); }
    uint64_t BytesOnWire() const override { return inner_->BytesOnWire(); }

    // Shared, because the spy itself is moved into the network while a test still reads the list.
    std::shared_ptr<std::vector<uint32_t>> sent = std::make_shared<std::vector<uint32_t>>();

  private:
    std::unique_ptr<Transport> inner_;
};

// One device of a match: the game's scenes and content, its progress keepers, a bot when asked.
struct Device {
    // The member order matters: world refers to the world inside round, so round must be declared
    // first.
    Device(uint64_t seed, int gender)
        : round(round_test::RoundOptions{.seed = seed}),
          world(*round.world),
          bot(AutoplayBot::Options{.seed = seed}) {
        CreateProgressKeepers(world);
        world.prefs().SetInt(keys::kMode, 2);
        world.prefs().SetInt(keys::kGender, gender);
        world.scenes().LoadScene(kEmptyScene.name);
        world.Tick(round_test::kRoundFrame);
    }
    Player* Own() const {
        for (Player* p : world.FindObjectsOfType<Player>()) {
            if (p->hasAuthority()) return p;
        }
        return nullptr;
    }
    Player* Copy() const {
        for (Player* p : world.FindObjectsOfType<Player>()) {
            if (!p->hasAuthority()) return p;
        }
        return nullptr;
    }
    std::string Board() const { return SaveBoard(world); }
    std::string Target() const { return AnswerManager::instance(world)->fCurrentQuestionAnswer; }
    int Score() const { return PointSystem::instance(world)->GetScore(); }
    // The text tagged "Score" carries the other player's points in a match, while Score() gives
    // this device's own.
    std::string ShownScore() const {
        return world.FindWithTag("Score")->GetComponent<Text>()->text;
    }
    bool InArena() const { return world.scenes().GetActiveScene().name == kArenaScene.name; }
    bool Playing() const {
        const TimerScript* timer = TimerScript::instance(world);
        return InArena() && timer && timer->bIsTimerStarted;
    }

    round_test::RoundWorld round;
    World& world;
    AutoplayBot bot;
    bool botPlays = false;
};

// Two devices in one process over a memory network: the host (a girl) and the client (a boy).
class MatchPair {
  public:
    explicit MatchPair(LinkTrouble trouble = {}) : network_(trouble), host(1, 0), client(2, 1) {
        auto hostEnd = std::make_unique<CommandSpy>(network_.Listen(kPort));
        auto clientEnd = std::make_unique<CommandSpy>(network_.Connect(kPort));
        clientCommands = clientEnd->sent;
        host.world.network().playerName = "Ada";
        client.world.network().playerName = "Ben";
        host.world.network().StartHost(std::move(hostEnd));
        client.world.network().StartClient(std::move(clientEnd));
        Frames(4);
    }

    void Frame() {
        for (Device* d : {&host, &client}) {
            if (d->botPlays) d->bot.Step(d->world);
            d->world.Tick(round_test::kRoundFrame);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The condition is tested before each frame and once more after the last, so reaching it on
    // the final frame still counts. At 60 frames a second, 30 seconds allow 1800 frames.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The host starts the arena for both, as its lobby's start button does; true once both
    // play.
    bool EnterArena() {
        host.world.network().ServerChangeScene(kArenaScene.name);
        // The bots stay on after this returns, even on a timeout, so a test that needs a quiet
        // board must switch them off.
        host.botPlays = client.botPlays = true;
        return RunUntil([&] { return host.Playing() && client.Playing(); }, 30.0);
    }

    // Declared before the devices, so it is built first and outlives the worlds that hold its two
    // ends.
    MemoryNetwork network_;
    Device host;
    Device client;
    std::shared_ptr<std::vector<uint32_t>> clientCommands;
};

}  // namespace calcora::versus_test
