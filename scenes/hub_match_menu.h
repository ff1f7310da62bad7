#pragma once

namespace calcora {

class GameObject;
class World;

// The arena submenu's choices: its difficulty buttons become "Play alone", and beside them
// "Host a match" and "Join a match" open the match lobby (built on the canvas).
void BuildArenaMatchMenu(World& world, GameObject* arenaCard, GameObject* canvas);

}  // namespace calcora
