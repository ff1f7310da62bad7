#pragma once

namespace calcora {

class GameObject;
class MovingCamera;
class World;

// The pre-game stand's canvas "PreGameCanvas": the girl or the boy ("GirlButton", "BoyButton")
// over the two models of the set, the buttons that turn them while held, the name field
// "PlayerNameField" and "PreGamePlay", which starts the round. Made hidden, with the stand's
// PreGameChoice beside it; the rig's turn buttons and canvas are wired here.
GameObject* BuildPreGame(World& world, MovingCamera& rig);

}  // namespace calcora
