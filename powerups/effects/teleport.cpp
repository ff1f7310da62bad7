/*
 * Switches the player's teleport flag on when the power-up starts and off when it ends; the sound
 * plays even if no player control is found.
 */
#include "powerups/effects/teleport.h"

#include <string_view>

#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr std::string_view kFlagStep = "the teleport flag";
}

void Teleport::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::TeleportSound);
    if (PlayerControl* control = RoundPlayer(w, kFlagStep)) control->teleport = true;
}

void Teleport::RemoveEffect() {
    // The flag is simply cleared, since no earlier value is remembered.
    if (PlayerControl* control = RoundPlayer(world(), kFlagStep)) control->teleport = false;
}

}  // namespace calcora
