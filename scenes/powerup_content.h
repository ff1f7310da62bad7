#pragma once

#include <vector>

namespace calcora {

class GameObject;
class World;

// The power-ups of a round: the twelve power-up components on the player's object, and on the
// HUD canvas a button for each power-up equipped in slots 1 to 3, in slot order down the left
// edge (an empty slot shows no button), beneath the rest of the HUD. Each button is a round image
// whose radial fill and colour show the power-up's state, with the power-up's icon and name, and
// its countdown text as the second child. Returns the buttons, first slot first.
std::vector<GameObject*> BuildPowerupContent(World& world, GameObject& player,
                                             GameObject& hudCanvas);

}  // namespace calcora
