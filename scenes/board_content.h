#pragma once

namespace calcora {

class World;

// Registers what the board is built from: the four stage cube templates and the glowing
// placeholder (at the paths GridManager names), the character and operator models under
// "Prefab/NumbersPrefabs/", the teleporter "Prefab/Teleportor/teleportor" and the five cube
// materials "Materials/Cube_Material_Normal", "... 3" to "... 6".
void RegisterBoardContent(World& world);

}  // namespace calcora
