// `calcora-tool path`: the route the character would walk on a story stage's board.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch_dir.h"
#include "tool/tool_run.h"

namespace calcora {
namespace {

using test_support::ScratchDir;
using tool_test::Lines;
using tool_test::RunTool;

using Cell = std::pair<int, int>;
using Rows = std::vector<std::string>;  // x from 0 to 9, one character per y

// Checks the tool's path command against a breadth-first search written here. The board command
// prints the stage's rows, Questions picks pairs of cells from them, and for each pair the printed
// route is compared with the result of ShortestMoves. A cell is walkable when it lies on the 10 by
// 10 board and its character is not '.', and bounds are tested before the row is indexed, so
// neighbours off the edge may be passed in. Only the length of a route and the validity of its
// steps are checked, since several shortest routes can exist.
bool Walkable(const Rows& rows, Cell c) {
    return c.first >= 0 && c.first < 10 && c.second >= 0 && c.second < 10 &&
           rows[c.first][c.second] != '.';
}

// Moves of a shortest route over the cells that hold a cube, by breadth-first search; nothing
// when the target cannot be reached.
std::optional<int> ShortestMoves(const Rows& rows, Cell from, Cell to) {
    // A gap at either end counts as unreachable, also when both ends are the same cell. It also
    // keeps the indexing of dist below within bounds.
    if (!Walkable(rows, from) || !Walkable(rows, to)) return std::nullopt;
    // -1 marks a cell not yet reached, so the table serves as the visited set too.
    std::vector<std::vector<int>> dist(10, std::vector<int>(10, -1));
    std::deque<Cell> queue{from};
    dist[from.first][from.second] = 0;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        // Cells leave the queue in order of distance, so the count is the shortest when the target
        // comes up. Equal ends give 0.
        if (c == to) return dist[c.first][c.second];
        for (const Cell& n : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second},
                              Cell{c.first, c.second + 1}, Cell{c.first, c.second - 1}}) {
            // Walkable has to come first, as it keeps n within the table. A cell gets its distance
            // when it is queued and so enters the queue only once.
            if (!Walkable(rows, n) || dist[n.first][n.second] >= 0) continue;
            dist[n.first][n.second] = dist[c.first][c.second] + 1;
            queue.push_back(n);
        }
    }
    return std::nullopt;
}

std::string CellText(Cell c) {
    return std::to_string(c.first) + "," + std::to_string(c.second);
}

// Reads steps parted by blanks: "0,1 0,2" gives two cells. An empty line gives an empty route,
// which is the right answer when start and target are the same. A step that cannot be read stays
// off the board and fails the later checks.
std::vector<Cell> ParseRoute(const std::string& line) {
    std::vector<Cell> route;
    std::istringstream in(line);
    for (std::string step; in >> step;) {
        Cell c{-1, -1};
        EXPECT_EQ(std::sscanf(step.c_str(), "%d,%d", &c.first, &c.second), 2) << step;
        route.push_back(c);
    }
    return route;
}

// Pairs to ask for on a board: between far-apart cubes both ways, from the middle, from a gap,
// and between two cubes that no walk connects when the board has such.
std::vector<std::pair<Cell, Cell>> Questions(const Rows& rows) {
    std::vector<Cell> cubes, gaps;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) (Walkable(rows, {x, y}) ? cubes : gaps).push_back({x, y});
    }
    // The scan runs by x and then y, so first and last lie at opposite ends of that order. The
    // board must hold at least two cubes, as cubes[1] is used below.
    const Cell first = cubes.front(), last = cubes.back(), middle = cubes[cubes.size() / 2];
    std::vector<std::pair<Cell, Cell>> pairs = {
        {first, last}, {last, first}, {middle, first}, {cubes[1], middle}, {first, first}};
    if (!gaps.empty()) pairs.push_back({gaps.front(), first});
    for (const Cell& c : cubes) {
        // One unreachable cube is enough; on a connected board the loop adds nothing.
        if (!ShortestMoves(rows, first, c)) {
            pairs.push_back({first, c});
            break;
        }
    }
    return pairs;
}

class PathCommand : public ::testing::TestWithParam<int> {};

TEST_P(PathCommand, IsAShortestWalkOverCubes) {
    const int stage = GetParam();
    ScratchDir dir;
    // The seed may turn a floor cube into a number cube, but neither is a gap, so the path command
    // below can be run without one.
    const tool_test::Run board =
        RunTool("board --stage " + std::to_string(stage) + " --seed 0", dir.path());
    ASSERT_EQ(board.exitCode, 0) << board.err;
    const std::vector<std::string> lines = Lines(board.out);
    ASSERT_GE(lines.size(), 10u);
    const Rows rows(lines.begin(), lines.begin() + 10);

    for (const auto& [from, to] : Questions(rows)) {
        SCOPED_TRACE(CellText(from) + " to " + CellText(to));
        const tool_test::Run run = RunTool("path --stage " + std::to_string(stage) + " --from " +
                                               CellText(from) + " --to " + CellText(to),
                                           dir.path());
        // An unreachable target is still a successful run; it shows only in the text.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> out = Lines(run.out);
        ASSERT_EQ(out.size(), 1u) << run.out;
        const std::optional<int> moves = ShortestMoves(rows, from, to);
        if (!moves) {
            EXPECT_EQ(out[0], "No Path");
            continue;
        }
        const std::vector<Cell> route = ParseRoute(out[0]);
        // The route leaves out the start and ends with the target, so its length is the number of
        // moves: from 0,0 to 0,2 it is "0,1 0,2", two cells for two moves.
        EXPECT_EQ(static_cast<int>(route.size()), *moves) << out[0];
        Cell here = from;
        for (const Cell& step : route) {
            // A sum of 1 rules out diagonal steps, jumps and standing still. The first step is
            // measured from the start cell.
            EXPECT_EQ(std::abs(step.first - here.first) + std::abs(step.second - here.second), 1)
                << CellText(here) << " -> " << CellText(step);
            EXPECT_TRUE(Walkable(rows, step)) << CellText(step);
            here = step;
        }
        EXPECT_EQ(here, to);
    }
}

// The end of Range is not included, so this covers stages 1 to 8.
INSTANTIATE_TEST_SUITE_P(StoryStages, PathCommand, ::testing::Range(1, 9));

TEST(PathCommandOptions, RefusesCellsOffTheBoard) {
    ScratchDir dir;
    // In turn: x one past the edge, a negative x, a start without its y, no target at all, and a
    // stage past the last.
    for (const char* args : {"--from 0,0 --to 10,0", "--from -1,0 --to 0,0", "--from 0 --to 1,1",
                             "--from 0,0", "--stage 9 --from 0,0 --to 1,1"}) {
        SCOPED_TRACE(args);
        const tool_test::Run run = RunTool(std::string("path ") + args, dir.path());
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
}  // namespace calcora
