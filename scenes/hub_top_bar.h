#pragma once

namespace calcora {

class GameObject;
class World;

// The home section's column of the player's state, built into the home screen's top bar at its
// left edge, clear of the title: the level with its band title and experience bar, the coin
// wallet, and the device's time and battery.
void BuildHubTopBar(World& world, GameObject* topBar);

}  // namespace calcora
