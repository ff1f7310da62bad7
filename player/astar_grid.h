#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "board/cube_grid.h"
#include "platform/behaviour.h"
#include "player/astar_node.h"

namespace calcora {

class CubeNode;
class World;

// Finds the player's walking route over the board with A* (edge neighbours, each move costs 1,
// Manhattan estimate) and hands it out a cell at a time. The search runs from the tapped cell
// back to the player's cell, so the parent links of the found node lead the player forward.
class AstarGrid : public Behaviour {
  public:
    static AstarGrid* instance(World& world);

    // The board's cubes, [x][y]; set by the grid builder.
    CubeGrid grid;

    std::vector<AstarNode*> m_lOpenList;
    std::vector<AstarNode*> m_lClosedList;
    AstarNode* m_oStartOfPath = nullptr;
    AstarNode* m_oCurrentPathStepIndex = nullptr;
    bool m_bPathFound = false;

    void Awake() override;
    void OnDestroy() override;

    void Reset();
    // World positions: StartPos is where the player stands, EndPos the tapped cube.
    bool FindAstar(const glm::vec3& StartPos, const glm::vec3& EndPos);
    // Cell coordinates: the search starts at StartPos and ends on reaching EndPos.
    bool FindPath(const glm::vec2& StartPos, const glm::vec2& EndPos);
    void ProcessNeighbour(const AstarNode& _NeighbourNode, AstarNode& _CurrentNode,
                          const glm::vec3& vpos, const glm::vec2& _vEndPosition);
    static int CalculateManhattenDistance(const glm::vec2& _vStartGridCoord,
                                          const glm::vec2& _vTargetGridCoord);
    // The next cell of the route at height 1; (0, 0, 0) when there is no route.
    glm::vec3 GetNextStep();

  private:
    AstarNode& NewNode();
    const AstarNode* PermanentNode(int x, int y);
    bool IsClosed(const glm::vec2& cell) const;
    void Close(AstarNode& node);
    AstarNode* FindOpen(const glm::vec2& cell);
    void Open(AstarNode& node);
    AstarNode* TakeFirstOpen();

    // Search nodes live until the next Reset; a deque keeps their addresses stable.
    std::deque<AstarNode> nodes_;
    size_t nodesUsed_ = 0;
    // The cube component behind each cell, looked up again whenever the cell's cube changes.
    std::array<std::array<Ref<GameObject>, kCubeGridSize>, kCubeGridSize> lookedUpCube_{};
    std::array<std::array<Ref<CubeNode>, kCubeGridSize>, kCubeGridSize> lookedUpNode_{};
    // Indexes of the lists by cell, for cells on whole coordinates; the lists stay the truth
    // and are searched in full only when a node off whole coordinates is in them.
    std::array<bool, kCubeGridSize * kCubeGridSize> closedAt_{};
    std::array<AstarNode*, kCubeGridSize * kCubeGridSize> openAt_{};
    std::vector<AstarNode*> closedOffGrid_;
    int openOffGrid_ = 0;
};

}  // namespace calcora
