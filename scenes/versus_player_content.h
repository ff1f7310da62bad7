#pragma once

namespace calcora {

class World;

inline constexpr const char* kNetworkPlayerTemplate = "Prefab/NetworkPlayer";

// Registers the networked player's template (the girl as child 0 wearing her skin on her
// child 0, the boy as child 1 wearing his on his child 1, each with an animator) and makes it
// the networking layer's type "Player", one of which is made for every device of a match.
void RegisterVersusPlayer(World& world);

}  // namespace calcora
