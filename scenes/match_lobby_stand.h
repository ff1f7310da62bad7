#pragma once

namespace calcora {

class GameObject;
class World;

// The match lobby's piece of the hub's set, in front of the home island and shown only while a
// lobby is open: this player's character on its pedestal left of the home view's middle, and
// right of it the pedestal under the lobby place, where the other player's networked character
// stands once it has joined. Returns the piece's root (switched off).
GameObject* BuildMatchLobbyStand(World& world);

}  // namespace calcora
