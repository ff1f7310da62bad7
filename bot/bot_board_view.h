#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "board/cube_grid.h"

namespace calcora {

class Component;
class World;

// The board as the bot sees it at one moment: where one can stand, which cubes lead elsewhere
// (teleporters, and moving cubes resting at an end of their path), and how far each cell is on
// foot. A walk never passes over a teleporter (stepping on one sends the walker away), and it
// crosses a resting moving cube only close by, before the cube sets off again.
struct BotBoardView {
    template <typename T>
    using Cells = std::array<std::array<T, kCubeGridSize>, kCubeGridSize>;
    // A moving cube's path: the two cells where it rests, and the cells it covers on the way.
    struct MoverPath {
        glm::ivec2 first{0}, last{0};
        int length = 0;
    };
    // Teleports seen so far: which cell a teleporter cell sent the walker to.
    using Learned = std::map<std::pair<int, int>, glm::ivec2>;

    static constexpr int kCrossRestingMoverWithin = 2;

    Cells<bool> walkable{};
    Cells<bool> teleporter{};
    Cells<bool> restingMover{};
    std::vector<MoverPath> movers;

    static BotBoardView Read(World& world);
    static bool OnBoard(glm::ivec2 cell);

    // Steps from `from` to every cell, -1 where no walk leads now.
    Cells<int> Distances(glm::ivec2 from) const;
    // The cell to tap on the way to `to` such that the path finder's shortest route there
    // cannot lead over a teleporter: `to` itself when that is so, else a cell part of the way.
    glm::ivec2 SafeStop(glm::ivec2 from, glm::ivec2 to) const;
    // Teleporters and resting moving cubes one can walk to from `from` (not `from` itself).
    std::vector<glm::ivec2> Hops(glm::ivec2 from) const;
    // How far each cell is from `target` once every moving cube comes by and teleporters lead
    // where they were seen to lead (or, not yet tried, anywhere): a guide for choosing a hop.
    Cells<int> Potential(glm::ivec2 target, const Learned& learned) const;
};

// The cell under a world position.
glm::ivec2 CellAt(const glm::vec3& position);

// True while the player rides a moving cube between the ends of its path.
bool RidingMovingCube(const Component& player);

}  // namespace calcora
