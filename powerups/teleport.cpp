/*
 * Raises the teleport flag on the player's PlayerControl when the effect starts and lowers it when
 * the effect ends. The sound comes first and does not depend on the flag, which is skipped with a
 * log line if there is no PlayerControl.
 */
#include "powerups/teleport.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {

PlayerControl* Control(World& world) {
    PlayerControl* control = PlayerControl::OnPlayer(world);
    if (!control) world.log().Info("PlayerControl not present: skipped the teleport flag");
    return control;
}

}  // namespace

void Teleport::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::TeleportSound);
    if (PlayerControl* control = Control(w)) control->teleport = true;
}

void Teleport::RemoveEffect() {
    if (PlayerControl* control = Control(world())) control->teleport = false;
}

}  // namespace calcora
