#include "flow/round_links.h"

#include <string>

#include "hud/hud_button_script.h"
#include "platform/world.h"
#include "player/player_control.h"

namespace calcora {

namespace {

void LogSkipped(World& world, std::string_view what, std::string_view step) {
    world.log().Info(std::string(what) + " not present: skipped " + std::string(step));
}

}  // namespace

HUDButtonScript* RoundHud(World& world, std::string_view skippedStep) {
    HUDButtonScript* hud = HUDButtonScript::instance(world);
    if (!hud) LogSkipped(world, "HUDButtonScript", skippedStep);
    return hud;
}

PlayerControl* RoundPlayer(World& world, std::string_view skippedStep) {
    PlayerControl* player = PlayerControl::OnPlayer(world);
    if (!player) LogSkipped(world, "PlayerControl", skippedStep);
    return player;
}

}  // namespace calcora
