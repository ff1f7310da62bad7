#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calcora {

struct HeadlessOptions;

// Where a headless match is played: hosted on a port, or joined at an address.
struct MatchChoice {
    bool host = false;
    std::string joinAddress;  // the host's address, when joining
    uint16_t port = 0;        // 0: the "network_port" setting
    // The address a host listens on: every interface by default, loopback for tests.
    std::string bindAddress = "0.0.0.0";
};

// Reads "ADDRESS" or "ADDRESS:PORT"; nothing when the port is no number from 1 to 65535.
std::optional<MatchChoice> ParseJoin(const std::string& text);

// A match played bot against bot: the host waits for a device, starts the arena for both once
// it has joined, and each side prints its answers ("answer: TEXT right|wrong"), a line
// "period: N board=HASH target=T" at each of the host's 30-second deals (the client as it
// takes them over), "peer: lost" when the other device goes, and last
// "outcome: end score=N opponent=M". Frames of 1/60 s game time run at a fixed pace, the same
// on both machines, so that their round clocks keep together. Returns the exit code: 0 done,
// 1 no outcome, 2 the port or address cannot be used, 4 refused or no host answered,
// kExitFolderInUse another copy runs on the data folder.
int RunHeadlessMatch(const HeadlessOptions& options, const MatchChoice& match);

// The board hash both sides print: FNV-1a over the board string, in hex.
std::string BoardHash(const std::string& board);

}  // namespace calcora
