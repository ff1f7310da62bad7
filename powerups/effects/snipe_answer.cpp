/*
 * Switches the player's snipeAnswer flag on when the power-up starts and off when it ends; the
 * sound plays even if no player control is found.
 */
#include "powerups/effects/snipe_answer.h"

#include <string_view>

#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr std::string_view kFlagStep = "the snipe-answer flag";
}

void SnipeAnswer::ApplyEffect() {
    World& w = world();
    if (PlayerControl* control = RoundPlayer(w, kFlagStep)) control->snipeAnswer = true;
    PlayPowerupSound(w, &AudioScript::SnipeAnswerSound);
}

void SnipeAnswer::RemoveEffect() {
    // The flag is simply cleared, since no earlier value is remembered.
    if (PlayerControl* control = RoundPlayer(world(), kFlagStep)) control->snipeAnswer = false;
}

}  // namespace calcora
