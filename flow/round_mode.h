#pragma once

namespace calcora {

class Prefs;

// The kind of round ("MODE"). The numbers are what players' stores already hold. A store may
// hold a number that names no mode (0 before any menu chose one): it is kept as it is, so a
// scene loaded by the mode's number still sees it, and it matches none of the names.
enum class RoundMode { Story = 1, Arena = 2, TimeAttack = 3 };

// The round mode the store holds: the one place "MODE" is read.
RoundMode ReadRoundMode(const Prefs& prefs);

void WriteRoundMode(Prefs& prefs, RoundMode mode);

// Story mode and time attack play the story stages in "GameScene".
constexpr bool PlaysStoryStages(RoundMode mode) {
    return mode == RoundMode::Story || mode == RoundMode::TimeAttack;
}

// One of the three modes, not a number that names none.
constexpr bool IsKnownRoundMode(RoundMode mode) {
    return PlaysStoryStages(mode) || mode == RoundMode::Arena;
}

}  // namespace calcora
