/*
 * Reads the two options from the prefs, where only a stored 1 counts as on, and doubles the
 * minutes for story mode alone, so 5 becomes 10.
 */
#include "flow/gentle_options.h"

#include "flow/round_mode.h"
#include "platform/prefs.h"

namespace calcora {

bool ShowsRightAnswer(const Prefs& prefs) {
    return prefs.GetInt(keys::kShowRightAnswer) == 1;
}

bool RelaxedTimer(const Prefs& prefs) {
    return prefs.GetInt(keys::kRelaxedTimer) == 1;
}

float StoryStageMinutes(const Prefs& prefs, float minutes) {
    const bool relaxed = RelaxedTimer(prefs) && ReadRoundMode(prefs) == RoundMode::Story;
    return relaxed ? minutes * 2.0f : minutes;
}

}  // namespace calcora
