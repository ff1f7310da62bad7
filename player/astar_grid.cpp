/*
 * Searches the board for a route with A* and then hands it out one cell per call. FindAstar clears
 * the last search and hands the two ends, swapped, to FindPath, which moves nodes from the open to
 * the closed list and offers their edge neighbours to ProcessNeighbour until the end cell is
 * taken. Per-cell arrays mirror both lists, so changes must go through Open, Close and
 * TakeFirstOpen to keep them in step. GetNextStep follows the parent links, which hold only until
 * the next Reset.
 */
#include "player/astar_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/cube_node.h"
#include "platform/world.h"

namespace calcora {

namespace {

bool SameCell(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    // The limit is on the squared distance, so cells match within about 0.00001 of each other:
    // float noise passes, neighbours 1 apart do not.
    return d.x * d.x + d.y * d.y < 1e-10f;
}

bool OnBoard(int x, int y) {
    return x >= 0 && x < kCubeGridSize && y >= 0 && y < kCubeGridSize;
}

bool OnBoard(const glm::vec2& cell) {
    // Rounds to the nearest cell, so -0.4 counts as column 0 while -0.6 becomes -1 and is off the
    // board.
    return OnBoard(static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y)));
}

// The index of a cell on whole coordinates of the board, else -1.
int CellIndex(const glm::vec2& cell) {
    // A cast alone would drop the fraction and file 2.9 under cell 2; -1 sends the caller to the
    // list search instead.
    if (cell.x != std::floor(cell.x) || cell.y != std::floor(cell.y)) return -1;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    return OnBoard(x, y) ? x * kCubeGridSize + y : -1;
}

}  // namespace

AstarGrid* AstarGrid::instance(World& world) {
    return world.instances().Get<AstarGrid>();
}

void AstarGrid::Awake() {
    world().instances().Set<AstarGrid>(this);
}

void AstarGrid::OnDestroy() {
    world().instances().Clear<AstarGrid>(this);
}

// The node storage is kept and only its counter goes back, so the next search overwrites the old
// nodes; that is why each pointer to them is dropped here. The cube lookups stay, since
// PermanentNode checks them on each use.
void AstarGrid::Reset() {
    m_bPathFound = false;
    m_oStartOfPath = nullptr;
    m_oCurrentPathStepIndex = nullptr;
    m_lOpenList.clear();
    m_lClosedList.clear();
    nodesUsed_ = 0;
    closedAt_.fill(false);
    openAt_.fill(nullptr);
    closedOffGrid_.clear();
    openOffGrid_ = 0;
}

bool AstarGrid::FindAstar(const glm::vec3& StartPos, const glm::vec3& EndPos) {
    Reset();
    // With the player at (1, 1) and the tap at (3, 1), the search runs from (3, 1) to (1, 1); the
    // parent of the found node is then (2, 1), the player's first step. World z becomes the cell's
    // y.
    return FindPath(glm::vec2(EndPos.x, EndPos.z), glm::vec2(StartPos.x, StartPos.z));
}

AstarNode& AstarGrid::NewNode() {
    if (nodesUsed_ == nodes_.size()) nodes_.emplace_back();
    AstarNode& node = nodes_[nodesUsed_++];
    // A reused node still holds the scores and parent of an earlier search. The start node relies
    // on this clearing: its null parent marks the end of the route.
    node = AstarNode{};
    return node;
}

const AstarNode* AstarGrid::PermanentNode(int x, int y) {
    const Ref<GameObject>& cube = grid[x][y];
    // An empty component reference also forces a new lookup, so a cell that gave no CubeNode is
    // tried again on the next call.
    if (!(lookedUpCube_[x][y] == cube) || !lookedUpNode_[x][y]) {
        GameObject* object = cube.get();
        lookedUpCube_[x][y] = cube;
        lookedUpNode_[x][y] = object ? object->GetComponent<CubeNode>() : nullptr;
    }
    const CubeNode* node = lookedUpNode_[x][y].get();
    return node ? &node->Node : nullptr;
}

bool AstarGrid::IsClosed(const glm::vec2& cell) const {
    auto same = [&](const AstarNode* n) { return SameCell(n->vGridArrayCoords, cell); };
    const int index = CellIndex(cell);
    if (index < 0) return std::any_of(m_lClosedList.begin(), m_lClosedList.end(), same);
    // A node slightly off whole coordinates can still match a whole cell within SameCell's
    // tolerance, and the array does not know of it.
    return closedAt_[index] || std::any_of(closedOffGrid_.begin(), closedOffGrid_.end(), same);
}

void AstarGrid::Close(AstarNode& node) {
    m_lClosedList.push_back(&node);
    const int index = CellIndex(node.vGridArrayCoords);
    if (index >= 0) {
        closedAt_[index] = true;
    } else {
        closedOffGrid_.push_back(&node);
    }
}

AstarNode* AstarGrid::FindOpen(const glm::vec2& cell) {
    const int index = CellIndex(cell);
    // The array alone answers only while each open node sits on whole coordinates; otherwise a
    // near match could be missed.
    if (index >= 0 && openOffGrid_ == 0) return openAt_[index];
    auto open = std::find_if(m_lOpenList.begin(), m_lOpenList.end(), [&](const AstarNode* n) {
        return SameCell(n->vGridArrayCoords, cell);
    });
    return open == m_lOpenList.end() ? nullptr : *open;
}

// A cell has one slot, so a second open node there would replace the first; ProcessNeighbour opens
// a node only after FindOpen has found none.
void AstarGrid::Open(AstarNode& node) {
    m_lOpenList.push_back(&node);
    const int index = CellIndex(node.vGridArrayCoords);
    if (index >= 0) {
        openAt_[index] = &node;
    } else {
        ++openOffGrid_;
    }
}

AstarNode* AstarGrid::TakeFirstOpen() {
    // Stable by total: among equal totals the node added first comes first. The list is
    // sorted but for the nodes added or improved since, so insertion is the cheap way.
    for (size_t i = 1; i < m_lOpenList.size(); ++i) {
        AstarNode* node = m_lOpenList[i];
        size_t j = i;
        // The strict comparison keeps equal totals in order: from 4, 6, 4 the last node moves
        // ahead of the 6 but stays behind the first 4.
        for (; j > 0 && m_lOpenList[j - 1]->nTotalScore > node->nTotalScore; --j) {
            m_lOpenList[j] = m_lOpenList[j - 1];
        }
        m_lOpenList[j] = node;
    }
    AstarNode* first = m_lOpenList.front();
    m_lOpenList.erase(m_lOpenList.begin());
    const int index = CellIndex(first->vGridArrayCoords);
    if (index >= 0) {
        if (openAt_[index] == first) openAt_[index] = nullptr;
    } else {
        --openOffGrid_;
    }
    return first;
}

bool AstarGrid::FindPath(const glm::vec2& StartPos, const glm::vec2& EndPos) {
    // Does not clear the lists itself: nodes left from an earlier search would join this one, so
    // Reset comes first, as in FindAstar.
    m_bPathFound = false;
    // A cell off the board (a moving cube under way offers one as its tap target) is never a
    // route's end: walking toward it would lead the player off the board.
    if (!OnBoard(StartPos) || !OnBoard(EndPos)) {
        world().log().Info("No Path");
        return false;
    }
    AstarNode& start = NewNode();
    start.vGridArrayCoords = StartPos;
    Open(start);

    while (!m_lOpenList.empty()) {
        AstarNode* current = TakeFirstOpen();
        Close(*current);

        // Tested when a node is taken, not when it is added, because an open node may still get a
        // shorter way.
        if (SameCell(current->vGridArrayCoords, EndPos)) {
            m_oStartOfPath = current;
            m_oCurrentPathStepIndex = current;
            m_bPathFound = true;
            return true;
        }

        // The start may lie slightly off whole coordinates; rounding makes its neighbours whole
        // cells that can index the grid.
        const int x = static_cast<int>(std::lround(current->vGridArrayCoords.x));
        const int y = static_cast<int>(std::lround(current->vGridArrayCoords.y));
        const int neighbours[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
        for (const auto& n : neighbours) {
            if (!OnBoard(n[0], n[1])) continue;
            const AstarNode* permanent = PermanentNode(n[0], n[1]);
            // Every cell of a built board holds a cube; a cell without one is a wall.
            if (!permanent) continue;
            // A moving cube's node travels with the cube: once the cube has left this cell, the
            // node speaks for the cell where it stands now, and this cell is a gap.
            const glm::vec2 here(static_cast<float>(n[0]), static_cast<float>(n[1]));
            if (!SameCell(permanent->vGridArrayCoords, here)) {
                // A gap can be reached from several sides; this check closes it once.
                if (!IsClosed(here)) {
                    AstarNode& gap = NewNode();
                    gap.vGridArrayCoords = here;
                    Close(gap);
                }
                continue;
            }
            ProcessNeighbour(*permanent, *current, glm::vec3(n[0], 0.0f, n[1]), EndPos);
        }
    }
    world().log().Info("No Path");
    return false;
}

void AstarGrid::ProcessNeighbour(const AstarNode& _NeighbourNode, AstarNode& _CurrentNode,
                                 const glm::vec3& /*vpos*/, const glm::vec2& _vEndPosition) {
    const glm::vec2 cell = _NeighbourNode.vGridArrayCoords;
    // A closed cell is never reopened: with moves of cost 1 and a Manhattan estimate, its first
    // closing already has the fewest moves.
    if (IsClosed(cell)) return;

    if (!_NeighbourNode.bIsWalkable) {
        // The search closes a node of its own, leaving the cube's permanent node untouched.
        AstarNode& wall = NewNode();
        wall.vGridArrayCoords = cell;
        Close(wall);
        return;
    }

    // From a node 2 moves out, a neighbour at (4, 1) with the end at (1, 3) gets g = 3, h = 3 + 2
    // = 5 and a total of 8.
    const int g = _CurrentNode.nScoreFromStart + 1;
    const int h = CalculateManhattenDistance(cell, _vEndPosition);
    AstarNode* open = FindOpen(cell);
    if (!open) {
        AstarNode& node = NewNode();
        node.vGridArrayCoords = cell;
        node.vParentGridArrayCoords = _CurrentNode.vGridArrayCoords;
        node.oParentNode = &_CurrentNode;
        node.nScoreFromStart = g;
        node.nScoreToEnd = h;
        node.nTotalScore = g + h;
        Open(node);
    } else if (g < open->nScoreFromStart) {
        // The open node keeps its place in the list and its recorded parent cell.
        AstarNode& node = *open;
        // The lower total takes effect when TakeFirstOpen next sorts the list.
        node.nScoreFromStart = g;
        node.nScoreToEnd = h;
        node.nTotalScore = g + h;
        node.oParentNode = &_CurrentNode;
    }
}

int AstarGrid::CalculateManhattenDistance(const glm::vec2& _vStartGridCoord,
                                          const glm::vec2& _vTargetGridCoord) {
    return static_cast<int>(std::fabs(_vStartGridCoord.x - _vTargetGridCoord.x) +
                            std::fabs(_vStartGridCoord.y - _vTargetGridCoord.y));
}

glm::vec3 AstarGrid::GetNextStep() {
    // Height 0 tells this answer apart from a real step to cell (0, 0), which comes back at height
    // 1.
    if (!m_bPathFound || !m_oCurrentPathStepIndex) return glm::vec3(0.0f);
    // Steps before reading, so the first call gives the cell after the player's own. At the tapped
    // cell there is no parent left, and further calls repeat that cell.
    if (m_oCurrentPathStepIndex->oParentNode) {
        m_oCurrentPathStepIndex = m_oCurrentPathStepIndex->oParentNode;
    }
    const glm::vec2 cell = m_oCurrentPathStepIndex->vGridArrayCoords;
    return glm::vec3(cell.x, 1.0f, cell.y);
}

}  // namespace calcora
