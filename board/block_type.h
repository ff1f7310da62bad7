#pragma once

namespace calcora {

// What stands on a cell of the board. The values are stored in layouts and compared by number.
enum class BlockType {
    blank = 0,        // a gap: no cube to stand on
    normal = 1,       // a number cube
    moving = 2,       // the start cell of a cube that glides along a path
    empty = 3,        // a plain floor cube
    teleport = 4,     // a teleporter cube
    movingblank = 5,  // the far end of a moving cube's path: walkable, never drawn
};

}  // namespace calcora
