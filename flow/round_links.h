#pragma once

#include <string_view>

namespace calcora {

class HUDButtonScript;
class PlayerControl;
class World;

// A step of the game's logic reaches into parts that a scene may lack (a test bench, a menu
// preview, a scene wired wrong). Without the part it leaves that one step out, says so in the
// log as a warning "<component> not present: skipped <step>", and goes on with the rest of its
// work. This is the one way a missing part is reported.
void LogSkippedStep(World& world, std::string_view component, std::string_view step);

// `part` when the round has it; otherwise nullptr, after logging the step left out.
template <class Part>
Part* PartOrSkip(World& world, Part* part, std::string_view component, std::string_view step) {
    if (!part) LogSkippedStep(world, component, step);
    return part;
}

// The round's HUD and player control as a step of the round logic reaches them. A scene
// without one logs the step it skips ("HUDButtonScript not present: skipped " and the step) and
// gets nullptr, so the step is left out and the rest of the work goes on.
HUDButtonScript* RoundHud(World& world, std::string_view skippedStep);
PlayerControl* RoundPlayer(World& world, std::string_view skippedStep);

}  // namespace calcora
