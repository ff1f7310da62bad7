#pragma once

namespace calcora {

class World;

// The older page menu "MenuScene" (build index 3): its pages over a scrolling background, from
// the main page through chapter, stage and character into a round, and a way back to the hub.
void BuildMenuScene(World& world);
void RegisterMenuScene(World& world);

}  // namespace calcora
