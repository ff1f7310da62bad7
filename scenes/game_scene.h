#pragma once

namespace calcora {

class World;

// The round scenes: "GameScene" (build index 1) for story mode and time attack, "GameScene2"
// (build index 2) for the arena.
void BuildGameScene(World& world);
void BuildGameScene2(World& world);
void RegisterGameScenes(World& world);

}  // namespace calcora
