/*
 * Hides numbers until about three normal cubes still show theirs, and restores them at the end.
 */
#include "powerups/effects/three_possible_answers.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/effects/number_hiding.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr int kNumbersLeftShowing = 3;
}

void ThreePossibleAnswers::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::ThreePosAnswerSound);
    // With 12 normal cubes this asks for 9 picks; with 2 it asks for -1, which hides nothing.
    HideNumbers(w, CountNormalCubes(w) - kNumbersLeftShowing);
}

void ThreePossibleAnswers::RemoveEffect() {
    ShowHiddenNumbers(world());
}

}  // namespace calcora
