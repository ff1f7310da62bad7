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

// The narrowest the stand's canvas gets, in canvas units: its bottom bar's back and play buttons
// stand 600 and 450 units either side of the middle.
constexpr float kPreGameWidth = 1240.0f;

}  // namespace calcora
