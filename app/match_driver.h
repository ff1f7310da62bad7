#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bot/autoplay_bot.h"

namespace calcora {

class Player;
class World;

// Where a bot match is played: hosted on a port, or joined at an address.
struct MatchChoice {
    bool host = false;
    std::string joinAddress;  // the host's address, when joining
    uint16_t port = 0;        // 0: the "network_port" setting
    // The address a host listens on: every interface by default, loopback for tests.
    std::string bindAddress = "0.0.0.0";
};

// Plays a match bot against bot on a World that stands in an empty scene: the host waits for a
// device and, once one has joined, starts the arena for both; each side's bot plays its round.
// It reports lines: the answers ("answer: TEXT right|wrong"), "period: N board=HASH target=T" at
// each of the host's 30-second deals (the client as it takes the deal over), "peer: lost" when
// the other device goes, and last "outcome: end score=N opponent=M".
class MatchDriver {
  public:
    // Game time kept running after the round's end, for the other device's last score; then,
    // while the other device is still there, real time up to this much: the two run their
    // frames each at its own pace, so one may end later, and its last answers still count on
    // this side. Each side waits for the other to leave: on a busy machine either may fall
    // behind by several seconds. The first to have waited this long leaves, and the other then
    // reports at once.
    static constexpr int kAfterEndFrames = 120;
    static constexpr double kAfterEndSeconds = 20.0;
    // How long a host waits for a device, in real seconds.
    static constexpr double kWaitForPeerSeconds = 60.0;

    MatchDriver(MatchChoice match, AutoplayBot::Options bot);

    // Writes the arena's keys and opens the link; false with the reason.
    bool Start(World& world, std::string& error);
    // Before each frame, `seconds` of real time since the start.
    void Step(World& world, double seconds);

    // The outcome has been reported.
    bool done() const { return done_; }
    // Why the match could not be played (refused, no device, no host); empty when it was.
    const std::string& failure() const { return failure_; }

    std::function<void(const std::string& line)> print;

  private:
    MatchChoice match_;
    AutoplayBot bot_;
    double connectedAt_ = -1.0;
    bool asked_ = false;
    bool started_ = false;
    bool lostShown_ = false;
    Player* dealer_ = nullptr;
    int periods_ = 0;
    int afterEnd_ = -1;
    double endedAt_ = -1.0;
    bool done_ = false;
    std::string failure_;
};

// The board hash both sides print: FNV-1a over the board string, in hex.
std::string BoardHash(const std::string& board);

}  // namespace calcora
