#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "board/block_type.h"
#include "flow/round_mode.h"
#include "platform/behaviour.h"

namespace calcora {

class World;

// The hand-made stage layouts and the paths of their moving cubes, built when the game scene
// starts and asked by the grid builder. Layout numbers are 1-based, as the level loader passes
// them.
class SavedLevel : public Behaviour {
  public:
    static constexpr int kSize = 10;
    using Layout = std::array<std::array<BlockType, kSize>, kSize>;  // [x][y]
    using Path = std::vector<glm::vec3>;                             // cell (a, b) is (a, 0, b)

    static SavedLevel* instance(World& world);

    std::vector<Layout> Levels;
    std::vector<std::vector<Path>> MovingBlocks;
    int nCurrentIndexMB = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Story layouts in story mode and time attack, the arena layout in the arena, nothing in
    // any other mode.
    void BuildLevels(RoundMode mode);

    // blank (logged) for a layout number or a cell outside the tables.
    BlockType GetBlockType(int _levelindex, int xPos, int yPos) const;
    // The next path of the layout: the k-th call since the scene started gives the k-th path.
    // An empty path (logged) once the layout has no more.
    Path GetMovingBlockVec(int _levelindex);
};

}  // namespace calcora
