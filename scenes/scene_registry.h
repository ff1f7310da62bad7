#pragma once

namespace calcora {

class World;

// Registers every scene of the game with the World's scene manager (by name and build index)
// and the content the scenes share (templates, materials, meshes, sprites).
void RegisterAllScenes(World& world);

}  // namespace calcora
