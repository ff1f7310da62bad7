/*
 * Tests the route search of AstarGrid on a hand-filled board and on a built story board. A test
 * sets which cubes are walkable, asks FindAstar for a route from the player's cell to the tapped
 * one, and then draws the route cell by cell from GetNextStep. Expected routes are either written
 * out or measured against a separate breadth-first search. Grid y lies along world z throughout,
 * so a cell (x, y) is the point (x, _, y).
 */
#include "player/astar_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "support/board_world.h"

namespace calcora {
namespace {

using Cell = std::pair<int, int>;
using Route = std::vector<Cell>;

// A 10 × 10 board of plain cubes whose cells can be walled off.
class AstarGridTest : public ::testing::Test {
  protected:
    // Prepare comes first, as the loop needs the board's resources and its grid. The fixture then
    // sets every cell's coordinates and walkable flag itself, so the index in the grid, the node's
    // coordinates and the cube's position agree.
    void SetUp() override {
        board.Prepare({});
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                GameObject* cube = board.world.resources().Instantiate(GridManager::kLevel12Cube);
                cube->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
                CubeNode* node = cube->GetComponent<CubeNode>();
                node->Node.vGridArrayCoords = {x, y};
                node->Node.bIsWalkable = true;
                board.astar->grid[x][y] = cube;
            }
        }
    }

    // There is no bounds check: both coordinates must be 0 to 9 and the cell must hold a cube.
    // Targets off the board go to Walk, which does not come through here.
    AstarNode& NodeAt(Cell c) {
        return board.astar->grid[c.first][c.second]->GetComponent<CubeNode>()->Node;
    }
    // Only the given cells are walled off.
    void Wall(const std::vector<Cell>& cells) {
        // Opens the whole board again first, so the walls of one table case do not carry over into
        // the next.
        for (auto& column : board.astar->grid) {
            for (auto& cube : column) cube->GetComponent<CubeNode>()->Node.bIsWalkable = true;
        }
        for (Cell c : cells) NodeAt(c).bIsWalkable = false;
    }

    // Asks for a route as the player control does and follows it to its end.
    std::optional<Route> Walk(Cell player, Cell tapped) {
        // Returns the cells handed out after the search, or nullopt if there is no route. The
        // player's own cell is not among them unless it is also the tapped one, in which case the
        // route is that single cell.
        AstarGrid& astar = *board.astar;
        const bool found = astar.FindAstar({player.first, 0.0f, player.second},
                                           {tapped.first, 0.0f, tapped.second});
        EXPECT_EQ(found, astar.m_bPathFound);
        if (!found) return std::nullopt;
        Route route;
        // At the end of a route GetNextStep keeps handing out the last cell, so a repeated cell
        // marks the end. The cap of 100, the number of cells on the board, keeps a faulty route
        // from looping forever.
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 step = astar.GetNextStep();
            EXPECT_EQ(step.y, 1.0f);
            const Cell cell{static_cast<int>(step.x), static_cast<int>(step.z)};
            if (!route.empty() && route.back() == cell) break;
            route.push_back(cell);
        }
        return route;
    }

    // The number of moves of a shortest route, or -1, by a plain breadth-first search.
    int ShortestMoves(Cell from, Cell to) {
        // -1 means both "not visited yet" and, once the search is over, "not reachable", so the
        // entry can be returned as it is.
        std::vector<std::vector<int>> dist(10, std::vector<int>(10, -1));
        std::deque<Cell> queue{from};
        dist[from.first][from.second] = 0;
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            for (Cell n : {Cell{c.first, c.second + 1}, Cell{c.first, c.second - 1},
                           Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second}}) {
                if (n.first < 0 || n.first > 9 || n.second < 0 || n.second > 9) continue;
                // Skips cells already reached, whose distance is final because the queue runs in
                // order of distance. The walkable test applies to the target too but not to the
                // start, which is entered directly.
                if (dist[n.first][n.second] >= 0 || !NodeAt(n).bIsWalkable) continue;
                dist[n.first][n.second] = dist[c.first][c.second] + 1;
                queue.push_back(n);
            }
        }
        return dist[to.first][to.second];
    }

    BoardWorld board;
};

TEST_F(AstarGridTest, RoutesInWalkingOrder) {
    // Shows how the search order settles ties. From the tapped (0,0) the search enters (0,1)
    // before (1,0), so a player on (1,1) is sent through (0,1). With the ends swapped, (1,0) lies
    // toward -y of the tapped (1,1) and beats (0,1), which lies toward -x. The wall case needs 8
    // moves instead of 2, since the first gap in the column is at y = 3.
    const struct {
        const char* name;
        std::vector<Cell> walls;
        Cell player;
        Cell tapped;
        Route route;
    } cases[] = {
        {"own cell", {}, {4, 4}, {4, 4}, {{4, 4}}},
        {"straight along y", {}, {0, 0}, {0, 3}, {{0, 1}, {0, 2}, {0, 3}}},
        {"straight along x", {}, {5, 2}, {2, 2}, {{4, 2}, {3, 2}, {2, 2}}},
        // Equal routes: the search grows from the tapped cell toward +y first, then -y, +x, -x.
        {"tie, one diagonal step down", {}, {1, 1}, {0, 0}, {{0, 1}, {0, 0}}},
        {"tie, one diagonal step up", {}, {0, 0}, {1, 1}, {{1, 0}, {1, 1}}},
        {"tie, two diagonal steps", {}, {2, 2}, {0, 0}, {{1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        {"around a wall",
         {{1, 0}, {1, 1}, {1, 2}},
         {0, 0},
         {2, 0},
         {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        // The tapped cell itself is never tested: a cube that has gone can still be reached.
        {"tapped cell not walkable", {{5, 5}}, {5, 7}, {5, 5}, {{5, 6}, {5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wall(c.walls);
        // Drops messages from the cases before, so that "No Path" can come only from this search.
        board.world.log().ClearCaptured();
        const auto route = Walk(c.player, c.tapped);
        // Has to stop the test, because the next line dereferences the optional.
        ASSERT_TRUE(route.has_value());
        EXPECT_EQ(*route, c.route);
        EXPECT_FALSE(board.world.log().Contains("No Path"));
    }
}

TEST_F(AstarGridTest, NoPathIsLoggedAndHandsOutNothing) {
    // The first case is the counterpart of the unwalkable tapped cell that can be reached: the
    // search runs toward the player, whose cell is tested when it is entered. In the second, (0,1)
    // and (1,0) are the only neighbours the corner (0,0) has on the board.
    const struct {
        const char* name;
        std::vector<Cell> walls;
        Cell player;
        Cell tapped;
    } cases[] = {
        {"player's own cell not walkable", {{3, 3}}, {3, 3}, {3, 6}},
        {"target walled in", {{0, 1}, {1, 0}}, {5, 5}, {0, 0}},
        {"board cut in two",
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}},
         {0, 0},
         {9, 9}},
        // A moving cube under way offers a tap target off the board.
        {"tap target off the board", {}, {0, 0}, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wall(c.walls);
        board.world.log().ClearCaptured();
        EXPECT_FALSE(Walk(c.player, c.tapped).has_value());
        EXPECT_TRUE(board.world.log().Contains("No Path"));
        EXPECT_FALSE(board.astar->m_bPathFound);
        // Without a route the step is the zero vector. It cannot be mistaken for a step to cell
        // (0,0), since real steps have y = 1.
        EXPECT_EQ(board.astar->GetNextStep(), glm::vec3(0.0f));
    }
}

TEST_F(AstarGridTest, RoutesAreShortestOnRandomBoards) {
    // The fixed seed gives the same 200 boards on each run, so a failing trial number can be
    // reproduced.
    Random random(11);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        for (auto& column : board.astar->grid) {
            for (auto& cube : column) {
                // The upper bound is exclusive, so 75 of the 100 possible values leave the cell
                // walkable.
                cube->GetComponent<CubeNode>()->Node.bIsWalkable = random.Range(0, 100) >= 25;
            }
        }
        const Cell player{random.Range(0, 10), random.Range(0, 10)};
        const Cell tapped{random.Range(0, 10), random.Range(0, 10)};
        // Both ends are opened because the two searches treat them differently: FindAstar accepts
        // an unwalkable tapped cell, while ShortestMoves would return -1 for it.
        NodeAt(player).bIsWalkable = true;
        NodeAt(tapped).bIsWalkable = true;
        const int moves = ShortestMoves(player, tapped);
        const auto route = Walk(player, tapped);
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ASSERT_EQ(route.has_value(), moves >= 0);
        if (!route) continue;
        ++found;
        // With player and tapped on the same cell there are 0 moves, yet the route still holds
        // that one cell, hence the minimum of 1.
        ASSERT_EQ(static_cast<int>(route->size()), std::max(moves, 1));
        Cell at = player;
        for (Cell step : *route) {
            // Passes over the single step of a route to the player's own cell, which is no move
            // and would fail the distance check of 1.
            if (step == at) continue;
            EXPECT_EQ(std::abs(step.first - at.first) + std::abs(step.second - at.second), 1);
            EXPECT_TRUE(NodeAt(step).bIsWalkable);
            at = step;
        }
        EXPECT_EQ(at, tapped);
    }
    // Keeps the test from passing on boards that mostly have no route, where the checks above are
    // skipped.
    EXPECT_GT(found, 100);
}

TEST_F(AstarGridTest, ResetForgetsTheRoute) {
    AstarGrid& astar = *board.astar;
    EXPECT_EQ(astar.GetNextStep(), glm::vec3(0.0f));
    // The heights of the two points play no part in the route: y is 1.5 and 1.095 here, and the
    // step still comes out as (0, 1, 1).
    ASSERT_TRUE(astar.FindAstar({0, 1.5f, 0}, {0, 1.095f, 2}));
    EXPECT_EQ(astar.m_oStartOfPath->vGridArrayCoords, glm::vec2(0, 0));
    EXPECT_EQ(astar.GetNextStep(), glm::vec3(0, 1, 1));
    astar.Reset();
    EXPECT_FALSE(astar.m_bPathFound);
    EXPECT_EQ(astar.m_oStartOfPath, nullptr);
    EXPECT_TRUE(astar.m_lOpenList.empty());
    EXPECT_TRUE(astar.m_lClosedList.empty());
    EXPECT_EQ(astar.GetNextStep(), glm::vec3(0.0f));
}

TEST(AstarGrid, ManhattanDistanceIsTruncated) {
    EXPECT_EQ(AstarGrid::CalculateManhattenDistance({0, 0}, {3, 4}), 7);
    EXPECT_EQ(AstarGrid::CalculateManhattenDistance({9, 1}, {2, 8}), 14);
    // The sum is truncated, not its parts: 1.5 + 0.9 = 2.4 gives 2, whereas truncating first would
    // give 1 + 0 = 1.
    EXPECT_EQ(AstarGrid::CalculateManhattenDistance({0.5f, 0}, {2, 0.9f}), 2);
}

TEST(AstarGridStory, RoutesOnABuiltStoryBoardKeepToItsCubes) {
    BoardWorld board;
    board.Build({.mode = 1, .stage = 0});
    AstarGrid& astar = *board.astar;
    // Layout 1: from (1,1) to (4,3); the gaps at (1,2) and (2,3) are in the way.
    ASSERT_TRUE(astar.FindAstar({1, 1, 1}, {4, 1.095f, 3}));
    // Starts on the player's cell, so a first step that stays there would end the loop with 0
    // moves. The distance to (4,3) is 3 + 2 = 5, so the 5 moves expected below mean the gaps cost
    // no detour.
    Cell at{1, 1};
    int moves = 0;
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 step = astar.GetNextStep();
        const Cell cell{static_cast<int>(step.x), static_cast<int>(step.z)};
        // A repeated cell is the end of the route; 30 rounds leave ample room for the 5 moves.
        if (cell == at) break;
        EXPECT_EQ(std::abs(cell.first - at.first) + std::abs(cell.second - at.second), 1);
        EXPECT_NE(board.levels->GetBlockType(1, cell.first, cell.second), BlockType::blank);
        at = cell;
        ++moves;
    }
    EXPECT_EQ(at, (Cell{4, 3}));
    EXPECT_EQ(moves, 5);
}

}  // namespace
}  // namespace calcora
