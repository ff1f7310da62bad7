#pragma once

namespace calcora {

class GameObject;
class World;

// The hub's achievements on their section canvas: every achievement with its rewards, its
// progress while it is under way and its mark once completed, in pages. Also gives the
// achievement controller the pop-up that announces a completion. Returns the canvas.
GameObject* BuildTrophyRoom(World& world, GameObject* canvas);

}  // namespace calcora
