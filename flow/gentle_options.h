#pragma once

#include <string_view>

namespace calcora {

class Prefs;

// Two options for learners who need a gentler round, both off unless chosen, so that a round
// plays as it always has: the right answer shown after a mistake, and a relaxed timer.
namespace keys {
inline constexpr std::string_view kShowRightAnswer = "SHOWRIGHTANSWER";
inline constexpr std::string_view kRelaxedTimer = "RELAXEDTIMER";
}  // namespace keys

bool ShowsRightAnswer(const Prefs& prefs);
bool RelaxedTimer(const Prefs& prefs);

// A story stage's minutes: doubled with the relaxed timer.
float StoryStageMinutes(const Prefs& prefs, float minutes);

}  // namespace calcora
