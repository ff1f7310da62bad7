/*
 * Runs small boards frame by frame and checks how a moving cube travels, rests at its ends,
 * updates the data used for walking and carries the player. HasReached is the signal the tests
 * steer by: it is true during a stay at an end and false on the way, so waits are built on its
 * changes, joined with the cube's position where the end matters. The first tests watch the cube
 * alone. The ferry tests put a player on it, or on the way to it, and the last one asks the path
 * finder for a route over the resting cube.
 */
#include "board/moving_cube.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/player_world.h"

namespace calcora::player_test {
namespace {

// Layout 5's first moving cube goes from (2, 1) by (2, 3) to (4, 3); (1, 0) is plain floor.
PlayerSetup FromTheStart() {
    PlayerSetup setup;
    // The tests using this setup need the cube on its first trip: one of them expects HasReached
    // to be false after two frames.
    setup.settle = 0.0;
    return setup;
}

// One stay of the cube. The seconds are a sum of whole frames, so they are exact only to about a
// frame.
struct PausedAt {
    Cell cell;
    double seconds;
};

// Reads the node of the cube that the world gives for the cell. The result is dereferenced
// unchecked, so the cell must have a cube.
bool Walkable(const PlayerWorld& pw, Cell c) {
    return pw.Cube(c)->Node.bIsWalkable;
}

TEST(MovingCube, TravelsItsPathAndPausesAtBothEnds) {
    PlayerWorld pw(5, {1, 0}, FromTheStart());
    GameObject* cube = pw.CubeObject({2, 1});
    auto* mover = cube->GetComponent<MovingCube>();
    std::vector<PausedAt> pauses;
    bool passedMiddle = false;
    for (int frame = 0; frame < 14 * 60; ++frame) {
        pw.Frames(1);
        const glm::vec3 p = cube->transform().position();
        // The corner counts only before the first stay. Otherwise the trip back, which may cross
        // the same cell, could hide a first trip that missed it.
        if (glm::distance(p, CellCentre({2, 3})) < 0.01f && pauses.empty()) passedMiddle = true;
        if (!mover->HasReached) continue;
        // World x and z hold the two grid coordinates. Rounding is needed because a plain cast
        // would turn 3.999 into 3.
        const Cell at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
        // A stay is split once it passes 3.5 seconds. A cube that never left (4, 3) would thus
        // give a second entry for the same cell and fail the check for (2, 1).
        if (pauses.empty() || !(pauses.back().cell == at) || pauses.back().seconds > 3.5) {
            pauses.push_back({at, 0.0});
        }
        pauses.back().seconds += PlayerWorld::kFrame;
    }
    EXPECT_TRUE(passedMiddle);
    ASSERT_GE(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].cell, (Cell{4, 3}));
    EXPECT_NEAR(pauses[0].seconds, 3.0, 2 * PlayerWorld::kFrame);
    EXPECT_EQ(pauses[1].cell, (Cell{2, 1}));
    EXPECT_NEAR(pauses[1].seconds, 3.0, 2 * PlayerWorld::kFrame);
}

TEST(MovingCube, KeepsThePathFinderInStepWithWhereItStands) {
    PlayerWorld pw(5, {1, 0}, FromTheStart());
    GameObject* cube = pw.CubeObject({2, 1});
    auto* mover = cube->GetComponent<MovingCube>();
    const CubeNode* own = cube->GetComponent<CubeNode>();
    const auto* click = cube->GetComponent<MouseClick>();
    const Cell first{2, 1};
    const Cell last{4, 3};

    // On the way the cube belongs to no cell: its node holds (-1, -1), and neither end may be
    // walked on.
    pw.Frames(2);
    SCOPED_TRACE("under way");
    EXPECT_FALSE(mover->HasReached);
    EXPECT_EQ(own->Node.vGridArrayCoords, glm::vec2(-1.0f, -1.0f));
    EXPECT_EQ(click->vPosition, glm::vec3(-1.0f, 1.095f, 0.0f));
    EXPECT_FALSE(Walkable(pw, first));
    EXPECT_FALSE(Walkable(pw, last));

    ASSERT_TRUE(pw.RunUntil([&] { return mover->HasReached; }, 3.0));
    {
        SCOPED_TRACE("paused at the last point");
        EXPECT_EQ(own->Node.vGridArrayCoords, glm::vec2(4.0f, 3.0f));
        EXPECT_EQ(click->vPosition, glm::vec3(4.0f, 1.095f, 3.0f));
        EXPECT_TRUE(Walkable(pw, last));
        EXPECT_FALSE(Walkable(pw, first));
    }
    // The wait for departure must come first. HasReached is still true from the stay at the last
    // point, so waiting for true alone could be met there instead of at the first point.
    ASSERT_TRUE(pw.RunUntil([&] { return !mover->HasReached; }, 4.0));
    ASSERT_TRUE(pw.RunUntil([&] { return mover->HasReached; }, 3.0));
    {
        SCOPED_TRACE("paused at the first point");
        // Compared exactly: the cube has to end on the cell centre itself, with no error left over
        // from the trip.
        EXPECT_EQ(cube->transform().position(), CellCentre(first));
        EXPECT_EQ(own->Node.vGridArrayCoords, glm::vec2(2.0f, 1.0f));
        EXPECT_EQ(click->vPosition, glm::vec3(2.0f, 1.095f, 1.0f));
        EXPECT_TRUE(Walkable(pw, first));
        EXPECT_FALSE(Walkable(pw, last));
    }
}

TEST(MovingCube, StandsStillWhileTheGameIsPaused) {
    PlayerWorld pw(5, {1, 0}, FromTheStart());
    GameObject* cube = pw.CubeObject({2, 1});
    auto* mover = cube->GetComponent<MovingCube>();
    pw.Frames(10);
    pw.world.time().timeScale = 0.0f;
    const glm::vec3 held = cube->transform().position();
    pw.Frames(60);
    EXPECT_EQ(cube->transform().position(), held);

    pw.world.time().timeScale = 1.0f;
    ASSERT_TRUE(pw.RunUntil([&] { return mover->HasReached; }, 3.0));
    pw.world.time().timeScale = 0.0f;
    // Five seconds would outlast the three-second stay if it ran on game time that was not
    // stopped. Once time runs again, 3.1 seconds are enough to end the stay.
    pw.Seconds(5.0);
    EXPECT_TRUE(mover->HasReached);
    pw.world.time().timeScale = 1.0f;
    pw.Seconds(3.1);
    EXPECT_FALSE(mover->HasReached);
}

// A ferry over a one-cell gap: floor (0, 0), the moving cube from (1, 0) to (3, 0), floor (4, 0).
const test_support::BoardPicture kFerry = {"oM.eo"};
PlayerSetup Ferry() {
    PlayerSetup setup;
    // The path starts on the cell by which WaitForPauseAt looks up the cube, so the two must
    // change together.
    setup.path = {{1, 0}, {3, 0}};
    setup.settle = 1.0;
    return setup;
}

// Runs until the moving cube has just begun its pause on the cell.
void WaitForPauseAt(PlayerWorld& pw, Cell c) {
    GameObject* cube = pw.CubeObject({1, 0});
    auto* mover = cube->GetComponent<MovingCube>();
    // HasReached is true at both ends, so the position decides which stay this is. A failed ASSERT
    // here leaves only this helper, not the calling test.
    ASSERT_TRUE(pw.RunUntil(
        [&] {
            return mover->HasReached &&
                   glm::distance(cube->transform().position(), CellCentre(c)) < 0.01f;
        },
        10.0));
}

TEST(MovingCube, CarriesThePlayerWhoStandsOnIt) {
    PlayerWorld pw(kFerry, {0, 0}, Ferry());
    GameObject* ferry = pw.CubeObject({1, 0});
    WaitForPauseAt(pw, {1, 0});
    ASSERT_TRUE(pw.TapCube({1, 0}));
    // Becoming a child of the ferry is what shows that the player is aboard. The same parent is
    // expected after the crossing and none after stepping off.
    ASSERT_TRUE(pw.RunUntil([&] { return pw.player->parent() == ferry; }, 1.5));
    EXPECT_TRUE(pw.AtCell({1, 0}, 0.001f));

    WaitForPauseAt(pw, {3, 0});
    EXPECT_EQ(pw.player->parent(), ferry);
    EXPECT_TRUE(pw.AtCell({3, 0}, 0.001f));
    EXPECT_GT(pw.Position().y, 1.0f);

    pw.Seconds(0.5);  // the camera catches up
    ASSERT_TRUE(pw.TapCube({4, 0}));
    ASSERT_TRUE(pw.RunUntil([&] { return pw.AtCell({4, 0}, 0.001f); }, 1.5));
    EXPECT_EQ(pw.player->parent(), nullptr);
    // Four seconds are longer than a stay, so the ferry leaves meanwhile. A player still tied to
    // it would be carried off (4, 0).
    pw.Seconds(4.0);
    EXPECT_TRUE(pw.AtCell({4, 0}, 0.001f));
    EXPECT_GT(pw.Position().y, 1.0f);
}

TEST(MovingCube, APlayerWhoseCubeLeavesUnderwayTurnsBackFromTheEdge) {
    PlayerWorld pw(kFerry, {0, 0}, Ferry());
    WaitForPauseAt(pw, {1, 0});
    // About 0.2 seconds of the three-second stay remain when the cube is tapped.
    pw.Seconds(2.8);  // the cube leaves while the player is on its way to it
    ASSERT_TRUE(pw.TapCube({1, 0}));
    float lowest = pw.Position().y;
    bool turnedBack = false;
    // Both results can be brief, so each frame is sampled: bMoveBack has to be seen true and be
    // false again at the end, and a short dip below height 1 would show in the lowest value.
    for (int frame = 0; frame < 90; ++frame) {
        pw.Frames(1);
        lowest = std::min(lowest, pw.Position().y);
        turnedBack = turnedBack || pw.control->bMoveBack;
    }
    EXPECT_TRUE(turnedBack);
    EXPECT_FALSE(pw.control->bMoveBack);
    EXPECT_GE(lowest, 1.0f);
    EXPECT_TRUE(pw.AtCell({0, 0}));
    EXPECT_EQ(pw.player->parent(), nullptr);
}

// The cube rests at its far end (2, 0), the only way between (3, 0) and the floor below its
// start cell. The path finder meets the start cell first when searching from (0, 1): the cube's
// node, which travels with the cube, must not wall off the cell where the cube now rests.
TEST(MovingCube, AWalkCrossesTheFarEndWhileTheCubeRestsThere) {
    PlayerSetup setup;
    setup.path = {{0, 0}, {2, 0}};
    setup.settle = 0.0;
    PlayerWorld pw({"M.eo", "ooo."}, {3, 0}, setup);
    GameObject* cube = pw.CubeObject({0, 0});
    auto* mover = cube->GetComponent<MovingCube>();
    ASSERT_TRUE(pw.RunUntil(
        [&] {
            return mover->HasReached &&
                   glm::distance(cube->transform().position(), CellCentre({2, 0})) < 0.01f;
        },
        5.0));
    EXPECT_TRUE(pw.astar->FindAstar(CellCentre({3, 0}), CellCentre({0, 1})));
    // The route is handed out a cell at a time; the last cell repeats once it is reached.
    std::vector<Cell> route;
    // Ten calls are an upper bound. The route has four cells, so the fifth call returns (0, 1)
    // again and ends the loop.
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 step = pw.astar->GetNextStep();
        const Cell cell{static_cast<int>(std::lround(step.x)),
                        static_cast<int>(std::lround(step.z))};
        if (!route.empty() && route.back() == cell) break;
        route.push_back(cell);
    }
    // The starting cell (3, 0) is not part of the steps. The route begins on (2, 0), where the
    // cube rests, and goes around the gap at (1, 0).
    EXPECT_EQ(route, (std::vector<Cell>{{2, 0}, {2, 1}, {1, 1}, {0, 1}}));
}

}  // namespace
}  // namespace calcora::player_test
