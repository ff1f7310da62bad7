/*
 * Hides numbers on half of the normal cubes and shows them again at the end.
 */
#include "powerups/effects/remove_half.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/effects/number_hiding.h"
#include "powerups/powerup_sound.h"

namespace calcora {

void RemoveHalf::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::RemoveHalfSound);
    // Integer division rounds down: 9 normal cubes give 4 picks.
    HideNumbers(w, CountNormalCubes(w) / 2);
}

void RemoveHalf::RemoveEffect() {
    ShowHiddenNumbers(world());
}

}  // namespace calcora
