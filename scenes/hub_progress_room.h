#pragma once

namespace calcora {

class GameObject;
class ProgressRoom;
class World;

// The progress room: a round button in the home section's side bar ("ProgressButton") that
// opens a card over the hub with the learner's figures (see ProgressRoom).
ProgressRoom* BuildProgressRoom(World& world, GameObject* sideBar);

}  // namespace calcora
