#pragma once

#include <string_view>

namespace calcora {

class HUDButtonScript;
class PlayerControl;
class World;

// The round's HUD and player control as a step of the round logic reaches them. A scene
// without one logs the step it skips ("HUDButtonScript not present: skipped " and the step) and
// gets nullptr, so the step is left out and the rest of the work goes on.
HUDButtonScript* RoundHud(World& world, std::string_view skippedStep);
PlayerControl* RoundPlayer(World& world, std::string_view skippedStep);

}  // namespace calcora
