/*
 * Switches the player's noSlowDown flag on when the power-up starts and off when it ends; the
 * sound plays even if no player control is found.
 */
#include "powerups/effects/no_slow_down.h"

#include <string_view>

#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr std::string_view kFlagStep = "the no-slow-down flag";
}

void NoSlowDown::ApplyEffect() {
    World& w = world();
    if (PlayerControl* control = RoundPlayer(w, kFlagStep)) control->noSlowDown = true;
    PlayPowerupSound(w, &AudioScript::NoSlowDownSound);
}

void NoSlowDown::RemoveEffect() {
    // The flag is simply cleared, since no earlier value is remembered.
    if (PlayerControl* control = RoundPlayer(world(), kFlagStep)) control->noSlowDown = false;
}

}  // namespace calcora
