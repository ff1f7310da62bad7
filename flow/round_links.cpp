/*
 * Words the warning for a left-out step, and looks up the HUD and the player anew on each call, so
 * callers need only test the pointer they get.
 */
#include "flow/round_links.h"

#include <string>

#include "hud/hud_button_script.h"
#include "platform/world.h"
#include "player/player_control.h"

namespace calcora {

void LogSkippedStep(World& world, std::string_view component, std::string_view step) {
    // Both views are copied because operator+ does not join a std::string and a string_view.
    world.log().Warning(std::string(component) + " not present: skipped " + std::string(step));
}

HUDButtonScript* RoundHud(World& world, std::string_view skippedStep) {
    return PartOrSkip(world, HUDButtonScript::instance(world), "HUDButtonScript", skippedStep);
}

PlayerControl* RoundPlayer(World& world, std::string_view skippedStep) {
    return PartOrSkip(world, PlayerControl::OnPlayer(world), "PlayerControl", skippedStep);
}

}  // namespace calcora
