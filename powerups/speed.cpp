/*
 * Doubles the player's fSpeed at the start and halves it at the end.
 */
#include "powerups/speed.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {

PlayerControl* Control(World& world) {
    PlayerControl* control = PlayerControl::OnPlayer(world);
    if (!control) world.log().Info("PlayerControl not present: skipped changing the speed");
    return control;
}

}  // namespace

void Speed::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::SpeedSound);
    if (PlayerControl* control = Control(w)) control->fSpeed *= 2.0f;
}

void Speed::RemoveEffect() {
    // Halving, not restoring a saved value, keeps changes made meanwhile: 5 becomes 10, and if
    // something adds 2, 12 ends as 6.
    if (PlayerControl* control = Control(world())) control->fSpeed *= 0.5f;
}

}  // namespace calcora
