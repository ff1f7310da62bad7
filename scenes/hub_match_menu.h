#pragma once

namespace calcora {

class GameObject;
class World;

// The arena submenu's choices: its difficulty buttons become "Play alone", and beside them
// "Host a match" and "Join a match" open the match lobby (on a canvas of its own, seen from
// home with the two characters on the lobby's stand).
void BuildArenaMatchMenu(World& world, GameObject* arenaCard);

}  // namespace calcora
