/*
 * Checks that BoxGrid, asked for the boxes along a ray or about a box, leaves out none that a
 * plain pass over the whole scene finds. Grid fills itself with the scene in its constructor, and
 * its two Missed methods return the indices of boxes that should have been given but were not, so
 * an empty list is a pass and a failure names the boxes. Boxes given without need are allowed
 * there, as the grid only narrows the choice; a separate test bounds how many come back.
 */
#include "platform/box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/physics.h"

namespace calcora::engine_test {
namespace {

// Whether a ray meets a box within maxDistance, by the same float slab test the physics makes.
bool Meets(const Bounds& b, const glm::vec3& origin, const glm::vec3& dir, float maxDistance) {
    // The stretch of the ray inside all slabs so far. It starts at 0, so boxes behind the origin
    // do not count. From (3, 5, 6) straight down onto the cube at (3, 0, 6), y gives t1 = (-0.5 -
    // 5) / -1 = 5.5 and t2 = 4.5; swapped, the stretch is 4.5 to 5.5, a hit.
    float tNear = 0.0f, tFar = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to the slab would divide by about zero. It stays between the two planes
        // all the way or never gets there, so its origin decides, and lying on a plane counts as
        // inside.
        if (std::abs(dir[a]) < 1e-9f) {
            if (origin[a] < b.min[a] || origin[a] > b.max[a]) return false;
            continue;
        }
        float t1 = (b.min[a] - origin[a]) / dir[a];
        float t2 = (b.max[a] - origin[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        // Equal ends pass, so a ray that only grazes an edge or ends on a face still meets the
        // box.
        if (tNear > tFar) return false;
    }
    return true;
}

// Overlap as seen from above: height is left out, so a box counts however far above or below the
// other it is. Shared edges count as touching.
bool PlansTouch(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// Takes full edge lengths: a centre of 3 with size 1 spans 2.5 to 3.5, so cubes on neighbouring
// whole numbers share a face.
Bounds Cube(glm::vec3 centre, glm::vec3 size = glm::vec3(1.0f)) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// A board of unit cubes as the game lays them out, with a few boxes of other shapes about it:
// flat and thin ones, one on a cell's edge, a wide floor and one far off.
std::vector<Bounds> Scene() {
    // The order matters when reading a failure, as a box's index is its id in the grid: the cube
    // at x = 3, z = 6 is number 36, and the five others are 100 to 104.
    std::vector<Bounds> boxes;
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) boxes.push_back(Cube({x, 0, z}));
    }
    boxes.push_back(Cube({4.5f, 1.0f, 4.5f}, {0.6f, 1.0f, 0.6f}));
    // Without any width in x or z this is a mere upright line, met only because the comparisons
    // include their ends.
    boxes.push_back(Cube({2.0f, 3.0f, 7.0f}, {0.0f, 2.0f, 0.0f}));
    boxes.push_back(Cube({-3.25f, 0.0f, 5.0f}, {0.1f, 0.1f, 3.0f}));
    boxes.push_back(Cube({5.0f, -4.0f, 5.0f}, {60.0f, 2.0f, 60.0f}));
    boxes.push_back(Cube({120.0f, 0.0f, -80.0f}));
    return boxes;
}

struct Grid {
    std::vector<Bounds> boxes = Scene();
    BoxGrid grid;
    Grid() {
        grid.Clear();
        // The id is the index into boxes, which lets the Missed methods look for i among the ids
        // given.
        for (size_t i = 0; i < boxes.size(); ++i) grid.Add(static_cast<uint32_t>(i), boxes[i]);
        // Queries come only after this call; the tests hold the finished grid as const.
        grid.Finish();
    }
    std::vector<uint32_t> AlongRay(glm::vec3 origin, glm::vec3 dir, float maxDistance) const {
        std::vector<uint32_t> out;
        grid.AlongRay(origin, dir, maxDistance, out);
        return out;
    }
    // The boxes the ray meets that the grid did not give.
    std::vector<size_t> MissedByRay(glm::vec3 origin, glm::vec3 dir, float maxDistance) const {
        // The directions in the cases are not all of length 1, and maxDistance is a distance only
        // along a unit vector. A zero direction must be kept out by the caller.
        dir = glm::normalize(dir);
        const std::vector<uint32_t> given = AlongRay(origin, dir, maxDistance);
        std::vector<size_t> missed;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Only absence counts: a box given twice, or given though the ray passes it by, is no
            // failure.
            if (Meets(boxes[i], origin, dir, maxDistance) &&
                std::find(given.begin(), given.end(), i) == given.end()) {
                missed.push_back(i);
            }
        }
        return missed;
    }
    std::vector<size_t> MissedByBox(const Bounds& box) const {
        std::vector<uint32_t> given;
        grid.Overlapping(box, given);
        std::vector<size_t> missed;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (PlansTouch(boxes[i], box) &&
                std::find(given.begin(), given.end(), i) == given.end()) {
                missed.push_back(i);
            }
        }
        return missed;
    }
};

struct GridRayCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
};

class BoxGridRayTest : public ::testing::TestWithParam<GridRayCase> {};

TEST_P(BoxGridRayTest, GivesEveryBoxTheRayMeets) {
    const GridRayCase& c = GetParam();
    const Grid grid;
    EXPECT_EQ(grid.MissedByRay(c.origin, c.direction, c.maxDistance), std::vector<size_t>{});
}

// Many of these lie exactly on borders, where rounding to a cell could lose a neighbour. At x =
// 3.5 the cubes 3 and 4 both touch the ray and both must be given; a ray from z = -5 with a reach
// of 4.5 ends on the first row's face at -0.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, BoxGridRayTest,
    ::testing::Values(
        GridRayCase{"DownOnACube", {3, 5, 6}, {0, -1, 0}, 20},
        GridRayCase{"DownOnTheFaceBetweenTwoCubes", {3.5f, 5, 6}, {0, -1, 0}, 20},
        GridRayCase{"DownOnACornerOfFourCubes", {3.5f, 5, 6.5f}, {0, -1, 0}, 20},
        GridRayCase{"DownOnTheBoardsOuterFace", {-0.5f, 5, 2}, {0, -1, 0}, 20},
        GridRayCase{"DownOnAThinRod", {2, 5, 7}, {0, -1, 0}, 20},
        GridRayCase{"DownBesideTheBoardOntoTheFloor", {-10, 5, -10}, {0, -1, 0}, 20},
        GridRayCase{"UpFromUnderTheBoard", {7, -2, 1}, {0, 1, 0}, 20},
        GridRayCase{"AlongARowOnACellEdge", {-20, 0, 4.5f}, {1, 0, 0}, 100},
        GridRayCase{"AlongAColumnOnTheBoardsOuterFace", {9.5f, 0.5f, -30}, {0, 0, 1}, 100},
        GridRayCase{"DiagonalOverTheBoard", {-5, 10, -5}, {1, -0.7f, 1}, 100},
        GridRayCase{"ThroughCellCornersExactly", {-0.5f, 0.2f, -0.5f}, {1, 0, 1}, 100},
        GridRayCase{"FromACameraFarAway", {5, 400, -900}, {0, -0.4f, 0.9f}, 1e6f},
        GridRayCase{"TowardTheFarBox", {0, 0, 0}, {120, 0, -80}, 1e6f},
        GridRayCase{"EndingOnACubesFace", {3, 0, -5}, {0, 0, 1}, 4.5f},
        GridRayCase{"NearlyUpright", {4.499f, 30, 4.499f}, {1e-6f, -1, -1e-6f}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Rays of every kind about the scene, straight along the axes too.
TEST(BoxGridRayTest, GivesEveryBoxAnyRayMeets) {
    const Grid grid;
    // The fixed seed repeats the same rays on each run with the same standard library, so the
    // index in a failure message can be traced again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-15.0f, 25.0f), way(-1.0f, 1.0f);
    std::uniform_int_distribution<int> cell(-1, 10), axis(0, 5);
    for (int i = 0; i < 4000; ++i) {
        glm::vec3 origin{at(random), at(random), at(random)};
        glm::vec3 dir{way(random), way(random), way(random)};
        if (i % 3 == 0) {
            // On a cube's face or edge, along an axis.
            origin = {cell(random) + 0.5f, at(random), cell(random) + (i % 2 ? 0.5f : 0.0f)};
            dir = glm::vec3(0.0f);
            // Two draws: one, modulo 3, picks the axis, and the other picks the sign, each choice
            // being equally likely.
            dir[axis(random) % 3] = axis(random) < 3 ? 1.0f : -1.0f;
        }
        // MissedByRay normalises the direction, which cannot be done reliably with one of almost
        // no length.
        if (glm::length(dir) < 1e-3f) continue;
        const float maxDistance = i % 5 == 0 ? 1e6f : 30.0f;
        ASSERT_EQ(grid.MissedByRay(origin, dir, maxDistance), std::vector<size_t>{})
            << "ray " << i << " from " << origin.x << "," << origin.y << "," << origin.z;
    }
}

// Bounds the answer from above: of 105 boxes at most 2 may come back. A grid that gave all its
// boxes to every query would pass the other tests and fail here.
TEST(BoxGridRayTest, ARayDownLooksAtTheCubesAboutItsFootOnly) {
    const Grid grid;
    const std::vector<uint32_t> given = grid.AlongRay({3, 5, 6}, {0, -1, 0}, 20);
    // Its own cube, and the wide floor given to every query.
    EXPECT_LE(given.size(), 2u);
}

TEST(BoxGridRayTest, AnOddRayGetsEveryBox) {
    const Grid grid;
    // Comparisons with NaN do not hold, so no cell can be chosen from such an origin; the grid
    // must then fall back to giving all boxes, not none.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<uint32_t> given = grid.AlongRay({nan, 0, 0}, {0, -1, 0}, 20);
    // Duplicates are taken out before counting, since a repeated id could otherwise hide a missing
    // one.
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    EXPECT_EQ(given.size(), grid.boxes.size());
}

struct GridBoxCase {
    const char* name;
    Bounds box;
};

class BoxGridOverlapTest : public ::testing::TestWithParam<GridBoxCase> {};

TEST_P(BoxGridOverlapTest, GivesEveryBoxWhosePlanItTouches) {
    const Grid grid;
    EXPECT_EQ(grid.MissedByBox(GetParam().box), std::vector<size_t>{});
}

// The body at (6.5, 2.5) with width 0.6 spans 6.2 to 6.8 and 2.2 to 2.8, so it touches four cubes.
// The cube at x = -1 ends at -0.5 and only shares a face with the board. The one off the board
// still lies over the wide floor, which reaches from -25 to 35.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxGridOverlapTest,
    ::testing::Values(GridBoxCase{"ACubeOnTheBoard", Cube({6, 1, 2})},
                      GridBoxCase{"ABodyBetweenFourCubes", Cube({6.5f, 1, 2.5f}, {0.6f, 1, 0.6f})},
                      GridBoxCase{"TouchingTheBoardsOuterFace", Cube({-1, 0, 5})},
                      GridBoxCase{"OverTheWholeBoard", Cube({4.5f, 0, 4.5f}, {30, 1, 30})},
                      GridBoxCase{"OffTheBoard", Cube({-8, 0, 20})},
                      GridBoxCase{"AtTheFarBox", Cube({120.4f, 0, -80.4f})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calcora::engine_test
