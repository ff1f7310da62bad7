#pragma once

#include <array>

#include "platform/game_object.h"
#include "platform/object.h"

namespace calcora {

inline constexpr int kCubeGridSize = 10;

// The cube of each cell of the board, indexed [x][y]. A cube that is gone reads as nullptr.
using CubeGrid = std::array<std::array<Ref<GameObject>, kCubeGridSize>, kCubeGridSize>;

}  // namespace calcora
