#pragma once

namespace calcora {

class World;

// The components that keep the player's progress across scenes (experience and level, the
// daily tasks, the achievements). The menu scene brings them in the finished game; a game that
// starts straight in a round creates them first, so that a round played there still counts.
void CreateProgressKeepers(World& world);

}  // namespace calcora
