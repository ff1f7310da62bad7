#pragma once

namespace calcora {

class World;

// The hub "NewUi" (build index 0): the 3D set of the menu sections seen through one gliding
// camera, the section canvases and the mode panel.
void BuildHubScene(World& world);
void RegisterHubScene(World& world);

}  // namespace calcora
