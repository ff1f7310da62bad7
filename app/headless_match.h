#pragma once

#include <optional>
#include <string>

#include "app/match_driver.h"

namespace calcora {

struct HeadlessOptions;

// Reads "ADDRESS" or "ADDRESS:PORT"; nothing when the port is no number from 1 to 65535.
std::optional<MatchChoice> ParseJoin(const std::string& text);

// A bot match without a window (see MatchDriver), its lines on stdout. Frames of 1/60 s game
// time run at a fixed pace, the same on both machines, so that their round clocks keep
// together. Returns the exit code: 0 done, 1 no outcome, 2 the port or address cannot be used,
// 4 refused or no device, kExitFolderInUse another copy runs on the data folder.
int RunHeadlessMatch(const HeadlessOptions& options, const MatchChoice& match);

}  // namespace calcora
