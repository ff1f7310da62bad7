#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flow/round_mode.h"

namespace calcora {

class Prefs;

// A round chosen on the command line, as the menus would choose it.
struct RoundChoice {
    RoundMode mode = RoundMode::Story;
    int difficulty = 0;  // 0 Easy, 1 Medium, 2 Hard
    int stage = 1;       // 1 to 8 within the chapter
};

// Reads "story" / "arena" / "time-attack" (or 1, 2, 3); nothing for anything else.
std::optional<RoundMode> ParseMode(std::string_view text);
// Reads "easy" / "medium" / "hard" (any case, or 0, 1, 2); nothing for anything else.
std::optional<int> ParseDifficulty(std::string_view text);

// Writes the round's keys as the menus do and returns the scene that plays it.
std::string PrepareRound(Prefs& prefs, const RoundChoice& choice);

}  // namespace calcora
