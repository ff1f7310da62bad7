#pragma once

namespace calcora {

class World;

// "LoadScene" (build index 4): where both devices go when a match is left; it says so briefly
// and loads the hub.
void BuildLoadScene(World& world);
void RegisterLoadScene(World& world);

}  // namespace calcora
