#pragma once

#include <string_view>

#include "flow/round_mode.h"

namespace calcora {

class Prefs;

// Writes the keys a menu writes before a round (the mode, the chapter, the stage within it;
// a time attack starts a new run) and returns the name of the scene that plays the round.
// Forgets a time-attack run: no carried time or score, and the next run starts new.
void ForgetRun(Prefs& prefs);

std::string_view WriteRoundStart(Prefs& prefs, RoundMode mode, int difficulty, int stageIndex);

}  // namespace calcora
