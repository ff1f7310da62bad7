#pragma once

namespace calcora {

class GameObject;
class World;

// The hub's high scores on their section canvas: a page per chapter with each stage's stars,
// best score and the time of that run, the chapters' star totals, and the endless leaderboard.
// Returns the canvas.
GameObject* BuildScoreRoom(World& world, GameObject* canvas);

}  // namespace calcora
