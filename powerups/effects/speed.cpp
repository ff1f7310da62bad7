/*
 * Scales the player's speed up at the start and back down at the end, without storing the original
 * value.
 */
#include "powerups/effects/speed.h"

#include <string_view>

#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr std::string_view kSpeedStep = "changing the speed";
}

void Speed::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::SpeedSound);
    if (PlayerControl* control = RoundPlayer(w, kSpeedStep)) control->fSpeed *= 2.0f;
}

void Speed::RemoveEffect() {
    // Undoes the doubling: 3 became 6 and returns to 3.
    if (PlayerControl* control = RoundPlayer(world(), kSpeedStep)) control->fSpeed *= 0.5f;
}

}  // namespace calcora
