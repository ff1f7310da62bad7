/*
 * Turns the live board into a snapshot and answers walking questions from it alone, so answers age
 * as cubes move and a fresh snapshot is needed for each decision. Two forward searches count steps
 * under different rules: one keeps to the bot's own limits on teleporters and resting cubes, the
 * other treats those cells as plain floor, as the path finder does. Comparing them shows where a
 * tap could send the walker over a teleporter. A third search runs backward from a target with
 * weighted rides and teleports, ranking cells that no walk connects at the moment.
 */
#include "bot/bot_board_view.h"

#include <climits>
#include <cmath>
#include <deque>
#include <queue>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "board/moving_cube.h"
#include "platform/world.h"
#include "player/astar_grid.h"

namespace calcora {

namespace {

constexpr std::array<glm::ivec2, 4> kSteps{glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1),
                                           glm::ivec2(0, -1)};
// What a teleport costs in the guide, against a step of 1.
constexpr int kTeleportCost = 2;

}  // namespace

// World x and z become the cell's x and y, and height is dropped. Rounding goes to the nearest
// cell, so (2.6, 0, 4.4) lands in (3, 4).
glm::ivec2 CellAt(const glm::vec3& position) {
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z))};
}

bool BotBoardView::OnBoard(glm::ivec2 cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < kCubeGridSize && cell.y < kCubeGridSize;
}

BotBoardView BotBoardView::Read(World& world) {
    BotBoardView view;
    AstarGrid* astar = AstarGrid::instance(world);
    // With no grid the view stays all false: nothing is walkable and there are no hops.
    if (!astar) return view;
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            // The far end of a moving cube's path has an undrawn cube that still counts.
            GameObject* object = astar->grid[x][y].get();
            const CubeNode* cube = object ? object->GetComponent<CubeNode>() : nullptr;
            if (!cube) continue;
            view.walkable[x][y] = cube->Node.bIsWalkable;
            view.teleporter[x][y] = cube->type == BlockType::teleport;
        }
    }
    for (MovingCube* mover : world.FindObjectsOfType<MovingCube>()) {
        // The empty check must come before front() and back() are taken below.
        if (!mover->enabled() || !mover->IsStartMoving || mover->vPositionToMove.empty()) continue;
        const std::vector<glm::vec3>& path = mover->vPositionToMove;
        MoverPath seen{CellAt(path.front()), CellAt(path.back()), 0};
        // Adds up the straight legs between waypoints: (1,1), (1,4), (3,4) gives 3 + 2 = 5. A path
        // with a single point has length 0.
        for (size_t i = 1; i < path.size(); ++i) {
            const glm::ivec2 a = CellAt(path[i - 1]), b = CellAt(path[i]);
            seen.length += std::abs(a.x - b.x) + std::abs(a.y - b.y);
        }
        view.movers.push_back(seen);
        // A cube under way is still listed in movers, which Potential needs, but marks no cell as
        // a place to board.
        if (!mover->HasReached) continue;
        const glm::ivec2 cell = CellAt(mover->transform().position());
        if (OnBoard(cell)) view.restingMover[cell.x][cell.y] = true;
    }
    return view;
}

namespace {

// Steps over walkable cells the way the path finder counts them: teleporters and resting
// moving cubes are cells like any other.
BotBoardView::Cells<int> PathFinderDistances(const BotBoardView& view, glm::ivec2 from) {
    // Here -1 means both "not reached" and "not yet visited", so each cell is queued once, at its
    // shortest distance. The start need not be walkable itself.
    BotBoardView::Cells<int> distance;
    for (auto& column : distance) column.fill(-1);
    if (!BotBoardView::OnBoard(from)) return distance;
    distance[from.x][from.y] = 0;
    std::deque<glm::ivec2> open{from};
    while (!open.empty()) {
        const glm::ivec2 cell = open.front();
        open.pop_front();
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = cell + step;
            if (!BotBoardView::OnBoard(next) || !view.walkable[next.x][next.y] ||
                distance[next.x][next.y] >= 0)
                continue;
            distance[next.x][next.y] = distance[cell.x][cell.y] + 1;
            open.push_back(next);
        }
    }
    return distance;
}

}  // namespace

// Works in two stages: trace one route under the bot's rules, then test its cells from the far end
// back, so the tap goes as far along as it can.
glm::ivec2 BotBoardView::SafeStop(glm::ivec2 from, glm::ivec2 to) const {
    // The bot's own route, followed back from `to`.
    const Cells<int> back = Distances(to);
    if (!OnBoard(from) || back[from.x][from.y] < 0) return to;
    std::vector<glm::ivec2> route{from};
    // Each step moves to a neighbour one closer to `to`, as in 3, 2, 1, 0. The value looked for
    // never drops below 0 before `to` is reached, so unreached cells at -1 cannot match.
    while (route.back() != to) {
        const glm::ivec2 cell = route.back();
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = cell + step;
            // A teleporter carries a distance too, though the search never went on through it.
            // Without this test the route could step onto one whose number happens to fit.
            if (!OnBoard(next) || (teleporter[next.x][next.y] && next != to)) continue;
            if (back[next.x][next.y] == back[cell.x][cell.y] - 1) {
                route.push_back(next);
                break;
            }
        }
        if (route.back() == cell) return to;  // cannot happen on a consistent map
    }
    const Cells<int> start = PathFinderDistances(*this, from);
    // The farthest stop of the route that no shortest route from `from` reaches over a
    // teleporter (other than the stop itself).
    for (size_t i = route.size() - 1; i > 0; --i) {
        const glm::ivec2 stop = route[i];
        const Cells<int> end = PathFinderDistances(*this, stop);
        const int shortest = start[stop.x][stop.y];
        bool safe = true;
        for (int x = 0; x < kCubeGridSize && safe; ++x) {
            for (int y = 0; y < kCubeGridSize && safe; ++y) {
                if (!teleporter[x][y] || glm::ivec2(x, y) == stop || glm::ivec2(x, y) == from)
                    continue;
                // A cell lies on some shortest route exactly when its distances from both ends add
                // up to the whole. For a stop 5 steps away, a teleporter at 2 and 3 rules it out,
                // while one at 3 and 4 does not matter.
                if (start[x][y] >= 0 && end[x][y] >= 0 && start[x][y] + end[x][y] == shortest)
                    safe = false;
            }
        }
        if (safe) return stop;
    }
    // The route's first step always passes the test, since a route of length 1 has no cells but
    // its two exempt ends. This is therefore reached when `from` equals `to`.
    return route.size() > 1 ? route[1] : to;
}

BotBoardView::Cells<int> BotBoardView::Distances(glm::ivec2 from) const {
    Cells<int> distance;
    for (auto& column : distance) column.fill(-1);
    if (!OnBoard(from)) return distance;
    distance[from.x][from.y] = 0;
    std::deque<glm::ivec2> open{from};
    while (!open.empty()) {
        const glm::ivec2 cell = open.front();
        open.pop_front();
        const int d = distance[cell.x][cell.y];
        if (cell != from) {
            // A teleporter keeps its distance but is not searched past, so it can be walked to and
            // not across. The start is exempt, letting the bot step off one it stands on.
            if (teleporter[cell.x][cell.y]) continue;
            // A resting cube 2 steps away may be crossed; at 3 steps it is only a place to walk
            // to.
            if (restingMover[cell.x][cell.y] && d > kCrossRestingMoverWithin) continue;
        }
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 next = cell + step;
            if (!OnBoard(next) || !walkable[next.x][next.y] || distance[next.x][next.y] >= 0)
                continue;
            distance[next.x][next.y] = d + 1;
            open.push_back(next);
        }
    }
    return distance;
}

std::vector<glm::ivec2> BotBoardView::Hops(glm::ivec2 from) const {
    const Cells<int> distance = Distances(from);
    std::vector<glm::ivec2> hops;
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            // Leaves out the start at 0 and the unreached cells at -1.
            if (distance[x][y] <= 0) continue;
            if (teleporter[x][y] || restingMover[x][y]) hops.push_back({x, y});
        }
    }
    return hops;
}

// Dijkstra's search, needed because rides and teleports cost more than one step. Cells that stay
// at INT_MAX have no way to the target even with every cube and teleporter helping.
BotBoardView::Cells<int> BotBoardView::Potential(glm::ivec2 target, const Learned& learned) const {
    Cells<bool> standable = walkable;
    for (const MoverPath& m : movers) {
        // Both ends count as floor even while the cube is away, since it will come by.
        standable[m.first.x][m.first.y] = true;
        standable[m.last.x][m.last.y] = true;
    }
    std::vector<glm::ivec2> teleporters;
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            if (teleporter[x][y]) teleporters.push_back({x, y});
        }
    }
    Cells<int> cost;
    for (auto& column : cost) column.fill(INT_MAX);
    if (!OnBoard(target)) return cost;
    // Searching back from the target, so each edge is the way a walker would come.
    using Entry = std::pair<int, std::pair<int, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto reach = [&](glm::ivec2 cell, int c) {
        if (c < cost[cell.x][cell.y]) {
            cost[cell.x][cell.y] = c;
            open.push({c, {cell.x, cell.y}});
        }
    };
    reach(target, 0);
    while (!open.empty()) {
        const auto [c, xy] = open.top();
        open.pop();
        const glm::ivec2 cell(xy.first, xy.second);
        // A cell is queued again whenever a cheaper way turns up, and the older, dearer entries
        // are dropped here.
        if (c > cost[cell.x][cell.y]) continue;
        for (glm::ivec2 step : kSteps) {
            const glm::ivec2 prev = cell + step;
            if (OnBoard(prev) && standable[prev.x][prev.y]) reach(prev, c + 1);
        }
        for (const MoverPath& m : movers) {
            // A ride works both ways and costs its length, the same as walking that many cells.
            if (cell == m.first) reach(m.last, c + m.length);
            if (cell == m.last) reach(m.first, c + m.length);
        }
        // A teleporter leads here if it was seen to, or if nothing is known of where it leads.
        for (glm::ivec2 t : teleporters) {
            if (t == cell) continue;
            const auto known = learned.find({t.x, t.y});
            // An untried teleporter might lead to any other one, so it links to all of them at
            // cost 2. Once tried, it links only to the cell it was seen to reach, which need not
            // be a teleporter.
            if (known == learned.end() ? teleporter[cell.x][cell.y] : known->second == cell)
                reach(t, c + kTeleportCost);
        }
    }
    return cost;
}

// False for a cube resting at an end, where the player can walk off.
bool RidingMovingCube(const Component& player) {
    // A rider is carried as a child of the cube.
    const GameObject* carrier = player.gameObject().parent();
    const MovingCube* mover = carrier ? carrier->GetComponent<MovingCube>() : nullptr;
    return mover && mover->enabled() && mover->IsStartMoving && !mover->HasReached;
}

}  // namespace calcora
