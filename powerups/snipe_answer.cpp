/*
 * Switches the snipeAnswer flag on the player's PlayerControl on when the effect starts and off
 * when it ends. Without a PlayerControl the flag step is logged and skipped, while the start still
 * plays its sound.
 */
#include "powerups/snipe_answer.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {

PlayerControl* Control(World& world) {
    PlayerControl* control = PlayerControl::OnPlayer(world);
    if (!control) world.log().Info("PlayerControl not present: skipped the snipe-answer flag");
    return control;
}

}  // namespace

void SnipeAnswer::ApplyEffect() {
    World& w = world();
    if (PlayerControl* control = Control(w)) control->snipeAnswer = true;
    PlayPowerupSound(w, &AudioScript::SnipeAnswerSound);
}

void SnipeAnswer::RemoveEffect() {
    if (PlayerControl* control = Control(world())) control->snipeAnswer = false;
}

}  // namespace calcora
