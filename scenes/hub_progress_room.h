#pragma once

namespace calcora {

class GameObject;
class ProgressRoom;
class World;

// The progress room: a round button under the home section's left-hand bars ("ProgressButton")
// that opens a card over the hub with the learner's figures (see ProgressRoom). The gentle
// switches in it are the options bar's, found in the side bar.
ProgressRoom* BuildProgressRoom(World& world, GameObject* topBar, GameObject* sideBar);

}  // namespace calcora
