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

// The letter of a block type in the level layouts as they are written: '.' gap, 'N' number
// cube, 'M' moving start, 'o' plain floor, 'T' teleporter, 'e' moving end.
constexpr char LegendOf(BlockType type) {
    switch (type) {
        case BlockType::normal:
            return 'N';
        case BlockType::moving:
            return 'M';
        case BlockType::empty:
            return 'o';
        case BlockType::teleport:
            return 'T';
        case BlockType::movingblank:
            return 'e';
        case BlockType::blank:
            break;
    }
    return '.';
}

// The block type a layout letter stands for; anything else is a gap.
constexpr BlockType FromLegend(char letter) {
    for (const BlockType type : {BlockType::normal, BlockType::moving, BlockType::empty,
                                 BlockType::teleport, BlockType::movingblank}) {
        if (LegendOf(type) == letter) return type;
    }
    return BlockType::blank;
}

}  // namespace calcora
