/*
 * Carries a cube back and forth along a list of points and rests at each end. SetPoints starts it;
 * Update then moves it a step at a time and changes direction when the index would run off the
 * path. On the way both end cells are closed to walking and the cube's own coordinates lie off the
 * board; at a stop the reached end opens and Pause enters the real coordinates.
 */
#include "board/moving_cube.h"

#include <algorithm>
#include <cmath>

#include "board/cube_node.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "player/mouse_click.h"
#include "player/player_control.h"

namespace calcora {

namespace {

constexpr float kArrived = 0.01f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

void MovingCube::SetPoints(std::vector<glm::vec3> vec) {
    vPositionToMove = std::move(vec);
    IsStartMoving = true;
}

void MovingCube::Update() {
    if (!IsStartMoving || HasReached || vPositionToMove.empty()) return;
    World& w = world();
    const int last = static_cast<int>(vPositionToMove.size()) - 1;
    // SetPoints leaves the index alone, so a shorter new path could otherwise be read past its
    // end.
    nCurrentIndex = std::clamp(nCurrentIndex, 0, last);
    const glm::vec3 point = vPositionToMove[static_cast<size_t>(nCurrentIndex)];
    if (glm::distance(transform().position(), point) > kArrived) {
        // fSpeed is a distance per Update. A time scale of 0 stops the motion only; the cells are
        // still marked.
        if (w.time().timeScale != 0.0f) {
            transform().SetPosition(MoveTowards(transform().position(), point, fSpeed));
        }
        SetCellWalkable(vPositionToMove.front(), false);
        SetCellWalkable(vPositionToMove.back(), false);
        UnderWay();
        return;
    }
    transform().SetPosition(point);
    if (IsMovingForward) {
        if (nCurrentIndex + 1 > last) {
            // The index stays on the last point: after the rest, Update finds the cube there
            // already and steps back. With points 0 to 2, the next target is 1.
            IsMovingForward = false;
            Pause();
            SetCellWalkable(vPositionToMove.back(), true);
            SetCellWalkable(vPositionToMove.front(), false);
            return;
        }
        ++nCurrentIndex;
    } else {
        if (nCurrentIndex - 1 < 0) {
            IsMovingForward = true;
            nCurrentIndex = 0;
            Pause();
            SetCellWalkable(vPositionToMove.front(), true);
            SetCellWalkable(vPositionToMove.back(), false);
            return;
        }
        --nCurrentIndex;
    }
    UnderWay();
}

void MovingCube::SetCellWalkable(const glm::vec3& point, bool walkable) {
    AstarGrid* astar = AstarGrid::instance(world());
    if (!astar) return;
    // The grid's y is the world's z, and rounding makes 2.999 cell 3.
    const long x = std::lround(point.x);
    const long y = std::lround(point.z);
    if (x < 0 || x >= kCubeGridSize || y < 0 || y >= kCubeGridSize) return;
    GameObject* cube = astar->grid[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
    if (CubeNode* cell = cube ? cube->GetComponent<CubeNode>() : nullptr) {
        cell->Node.bIsWalkable = walkable;
    }
}

void MovingCube::UnderWay() {
    // Under way the cube is no cell of the board: neither a route's goal nor a tap target.
    if (CubeNode* own = GetComponent<CubeNode>()) own->Node.vGridArrayCoords = {-1.0f, -1.0f};
    if (MouseClick* click = GetComponent<MouseClick>()) {
        click->vPosition = {-1.0f, PlayerControl::kTapHeight, 0.0f};
    }
}

void MovingCube::Pause() {
    const glm::vec3 p = transform().position();
    if (CubeNode* own = GetComponent<CubeNode>()) {
        own->Node.vGridArrayCoords = {p.x, p.z};
        own->Node.bIsWalkable = true;
    }
    if (MouseClick* click = GetComponent<MouseClick>()) {
        click->vPosition = {p.x, PlayerControl::kTapHeight, p.z};
    }
    StartRoutine(Wait());
}

Routine MovingCube::Wait() {
    HasReached = true;
    // Qualified, because inside the class a plain Wait means this member function. Until the pause
    // is over, HasReached makes Update leave at once.
    co_await calcora::Wait(kPauseSeconds);
    HasReached = false;
}

}  // namespace calcora
