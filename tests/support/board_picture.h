#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_type.h"

namespace calcora::test_support {

// A board drawn as text, one legend for every test that draws one: one string per row, the
// first is y = 0, one character per cell from x = 0 to the right; cells past a string's end,
// or past the last string, are gaps.
//   '.' a gap (a blank cell, hidden)        'o' plain floor
//   'N' a number cube showing a decoy       'A' a number cube showing the answer
//   'u' a used number cube (hidden)         'T' a teleporter
//   'M' a moving cube                       'e' the far end of its path (hidden)
using BoardPicture = std::vector<std::string>;

inline char CellOf(const BoardPicture& picture, int x, int y) {
    if (y < 0 || y >= static_cast<int>(picture.size())) return '.';
    const std::string& row = picture[static_cast<size_t>(y)];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '.';
}

// The cube type a cell of the picture stands for.
inline BlockType TypeOf(char cell) {
    switch (cell) {
        case '.':
            return BlockType::blank;
        case 'o':
            return BlockType::empty;
        case 'N':
        case 'A':
        case 'u':
            return BlockType::normal;
        case 'T':
            return BlockType::teleport;
        case 'M':
            return BlockType::moving;
        case 'e':
            return BlockType::movingblank;
        default:
            ADD_FAILURE() << "no cell '" << cell << "' in the board legend";
            return BlockType::blank;
    }
}

}  // namespace calcora::test_support
