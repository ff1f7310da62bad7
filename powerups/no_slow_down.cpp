/*
 * Sets the player's noSlowDown flag for as long as the power-up runs, and plays its sound at the
 * start.
 */
#include "powerups/no_slow_down.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {

// Shared by start and end, so a missing player control is logged each time and the caller just
// skips the flag.
PlayerControl* Control(World& world) {
    PlayerControl* control = PlayerControl::OnPlayer(world);
    if (!control) world.log().Info("PlayerControl not present: skipped the no-slow-down flag");
    return control;
}

}  // namespace

void NoSlowDown::ApplyEffect() {
    World& w = world();
    if (PlayerControl* control = Control(w)) control->noSlowDown = true;
    PlayPowerupSound(w, &AudioScript::NoSlowDownSound);
}

void NoSlowDown::RemoveEffect() {
    if (PlayerControl* control = Control(world())) control->noSlowDown = false;
}

}  // namespace calcora
