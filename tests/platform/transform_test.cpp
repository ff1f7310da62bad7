/*
 * Checks that an object's world placement follows from its own local values and those of its
 * parents, and that setting a world value finds the local one to match. Most tests build a small
 * chain in a fresh World, place its objects, make one change and compare world reads with
 * hand-computed results. Further cases cover reparenting, Euler angle order and read-back, and
 * looking at a target. The last group checks that kept world values and their version number
 * notice each real change up the chain and ignore writes that change nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

// Local values, relative to the parent; the defaults leave an object exactly on its parent. Euler
// angles are in degrees.
struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

void Place(GameObject& o, const Placement& p) {
    o.transform().SetLocalPosition(p.position);
    o.transform().SetLocalEulerAngles(p.euler);
    o.transform().SetLocalScale(p.scale);
}

// The placements are local inputs; the second row of vectors is what the child must report in
// world space.
struct HierarchyCase {
    const char* name;
    Placement grandparent, parent, child;
    glm::vec3 position, forward, up, lossyScale;
};

class WorldFromLocalTest : public ::testing::TestWithParam<HierarchyCase> {};

// Each level scales, then turns, then moves. In AllThree the child's (1,0,0) doubles to (2,0,0),
// turns to (0,0,-2) and moves by (1,2,3) to (1,2,1).
TEST_P(WorldFromLocalTest, ComposesThroughEveryParent) {
    const HierarchyCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* grandparent = world.CreateObject("grandparent");
    GameObject* parent = world.CreateObject("parent", grandparent);
    GameObject* child = world.CreateObject("child", parent);
    Place(*grandparent, c.grandparent);
    Place(*parent, c.parent);
    Place(*child, c.child);
    const Transform& t = child->transform();

    EXPECT_TRUE(Near(t.position(), c.position));
    EXPECT_TRUE(Near(t.forward(), c.forward));
    EXPECT_TRUE(Near(t.up(), c.up));
    EXPECT_TRUE(Near(t.lossyScale(), c.lossyScale));
    // The child's own origin must map to its world position and back, which ties the point
    // conversions to position().
    EXPECT_TRUE(Near(t.TransformPoint({0, 0, 0}), c.position));
    EXPECT_TRUE(Near(t.InverseTransformPoint(c.position), {0, 0, 0}));
}

// A turn of +90 degrees about Y takes +Z (forward) to +X and +X to -Z.
INSTANTIATE_TEST_SUITE_P(
    Chains, WorldFromLocalTest,
    ::testing::Values(
        HierarchyCase{
            "Translated", {{1, 2, 3}}, {}, {{1, 0, 0}}, {2, 2, 3}, {0, 0, 1}, {0, 1, 0}, {1, 1, 1}},
        HierarchyCase{"Turned",
                      {},
                      {{0, 0, 0}, {0, 90, 0}},
                      {{1, 0, 0}},
                      {0, 0, -1},
                      {1, 0, 0},
                      {0, 1, 0},
                      {1, 1, 1}},
        HierarchyCase{"Scaled",
                      {},
                      {{0, 0, 0}, {0, 0, 0}, {2, 3, 4}},
                      {{1, 1, 1}, {0, 0, 0}, {0.5f, 1, 2}},
                      {2, 3, 4},
                      {0, 0, 1},
                      {0, 1, 0},
                      {1, 3, 8}},
        HierarchyCase{"AllThree",
                      {},
                      {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
                      {{1, 0, 0}},
                      {1, 2, 1},
                      {1, 0, 0},
                      {0, 1, 0},
                      {2, 2, 2}},
        HierarchyCase{"ChildTurnedToo",
                      {},
                      {{0, 0, 0}, {0, 90, 0}},
                      {{0, 0, 0}, {-90, 0, 0}},
                      {0, 0, 0},
                      {0, 1, 0},
                      {-1, 0, 0},
                      {1, 1, 1}},
        HierarchyCase{"Grandparent",
                      {{10, 0, 0}, {0, 180, 0}},
                      {{1, 0, 0}},
                      {{0, 0, 1}},
                      {9, 0, -1},
                      {0, 0, -1},
                      {0, 1, 0},
                      {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetPositionCase {
    const char* name;
    Placement parent;
    glm::vec3 world;
};

// Setting a world value means undoing the parent: subtract its position, undo its turn, divide by
// its scale. For Turned, (3,-2,7) less (1,2,3) is (2,-4,4), which needs a local position of
// (-4,-4,2).
class SetPositionTest : public ::testing::TestWithParam<SetPositionCase> {};

TEST_P(SetPositionTest, LandsOnTheWorldPointUnderAnyParent) {
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    Place(*parent, GetParam().parent);

    child->transform().SetPosition(GetParam().world);
    const glm::quat turn = EulerToQuat({10, 20, 30});
    // The rotation is set after the position and both are checked afterwards, so turning the child
    // must not move it.
    child->transform().SetRotation(turn);

    EXPECT_TRUE(Near(child->transform().position(), GetParam().world));
    // Under the unevenly scaled parent a direction taken through the full matrix would be skewed,
    // so forward has to match the rotation alone.
    EXPECT_TRUE(Near(child->transform().forward(), turn * glm::vec3(0, 0, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Parents, SetPositionTest,
    ::testing::Values(SetPositionCase{"Plain", {}, {3, -2, 7}},
                      SetPositionCase{"Turned", {{1, 2, 3}, {0, 90, 0}}, {3, -2, 7}},
                      SetPositionCase{"Scaled", {{1, 2, 3}, {0, 0, 0}, {2, 2, 2}}, {3, -2, 7}},
                      SetPositionCase{"TurnedAndUnevenlyScaled",
                                      {{-4, 1, 0}, {30, 45, 10}, {2, 0.5f, 3}},
                                      {3, -2, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent is moved, turned and doubled, so keeping the child's world values and keeping its
// local values give clearly different results.
class ReparentTest : public ::testing::Test {
  protected:
    ReparentTest() {
        parent = world.CreateObject("parent");
        Place(*parent, {{1, 1, 1}, {0, 90, 0}, {2, 2, 2}});
        child = world.CreateObject("child");
        Place(*child, {{5, 0, 0}, {0, 30, 0}, {1, 1, 1}});
    }
    // Its initializer runs before the constructor body, which already needs the world to create
    // both objects.
    World world{QuietWorldOptions()};
    GameObject* parent;
    GameObject* child;
};

TEST_F(ReparentTest, WorldPositionStaysKeepsTheWorldPlacement) {
    const glm::vec3 forward = child->transform().forward();

    // Staying put means new local values: half the scale, a yaw of 30 - 90 = -60, and position
    // (0.5,-0.5,2), which doubled, turned and moved by (1,1,1) gives (5,0,0) again.
    child->SetParent(parent, true);

    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(Near(child->transform().position(), {5, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), forward));
    EXPECT_TRUE(Near(child->transform().lossyScale(), {1, 1, 1}));

    // With no parent, local and world values coincide, so localPosition can be compared with the
    // world point directly.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(Near(child->transform().localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), forward));
}

TEST_F(ReparentTest, WithoutWorldPositionStaysTheLocalValuesAreKept) {
    child->SetParent(parent, false);

    EXPECT_TRUE(Near(child->transform().localPosition(), {5, 0, 0}));
    // (1,1,1) + turn(2 * (5,0,0)) = (1,1,1) + (0,0,-10)
    EXPECT_TRUE(Near(child->transform().position(), {1, 1, -9}));
    // The child's own scale is still 1; the 2 comes from the parent.
    EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
}

TEST_F(ReparentTest, AParentCannotBecomeItsOwnDescendant) {
    child->SetParent(parent);

    // This would close a loop in which a walk up the parents has no end. The call must change
    // nothing, leaving both links as they were.
    parent->SetParent(child);

    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

// The same turn can have several sets of angles, so the expected read-back is listed apart from
// the input: -30 comes back as 330.
struct EulerCase {
    const char* name;
    glm::vec3 in;
    glm::vec3 out;  // as read back, each in [0, 360)
};

class EulerRoundTripTest : public ::testing::TestWithParam<EulerCase> {};

// Measures the shorter way round the circle, as an angle near 0 may be read as just under 360. For
// 359.98 and 0.01 the plain difference is 359.97, but the gap is 0.03.
float AngleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_P(EulerRoundTripTest, ReadsBackTheAnglesSet) {
    World world(QuietWorldOptions());
    Transform& t = world.CreateObject("o")->transform();

    t.SetEulerAngles(GetParam().in);
    const glm::vec3 read = t.eulerAngles();

    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(read[i], 0.0f);
        // The bound is strict: adding 360 to a tiny negative angle can round to exactly 360 in a
        // float, which must not be returned.
        EXPECT_LT(read[i], 360.0f);
        EXPECT_LT(AngleGap(read[i], GetParam().out[i]), 0.05f) << "axis " << i;
    }
    // Whatever the numbers, they stand for the same turn.
    const glm::quat again = EulerToQuat(read);
    // A quaternion and its negative are the same turn, hence the absolute value. The dot product
    // is the cosine of half the angle between the turns, so this limit allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(again, t.rotation())), 1.0f - 1e-5f);
}

// At pitch 90 just the difference of yaw and roll matters: {90,50,10} is the same turn as
// {90,40,0}. The last case therefore requires the whole of it to be reported as yaw, with roll 0.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"AllAxes", {30, 45, 60}, {30, 45, 60}},
                                           EulerCase{"Large", {10, 200, 350}, {10, 200, 350}},
                                           EulerCase{"Negative", {-30, -45, -60}, {330, 315, 300}},
                                           EulerCase{"SteepPitch", {80, 10, 20}, {80, 10, 20}},
                                           // Straight down: yaw and roll fold into one.
                                           EulerCase{"StraightDown", {90, 40, 0}, {90, 40, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// axis is a unit direction before the turn and turned is where it must end up.
struct EulerOrderCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 axis;
    glm::vec3 turned;
};

class EulerOrderTest : public ::testing::TestWithParam<EulerOrderCase> {};

TEST_P(EulerOrderTest, AppliesZThenXThenY) {
    EXPECT_TRUE(Near(EulerToQuat(GetParam().euler) * GetParam().axis, GetParam().turned));
}

// The last three cases give another answer if the order is swapped. In XBeforeY, X takes +Y to +Z
// and Y takes that to +X; with Y first, +Y would stay put and end at +Z.
INSTANTIATE_TEST_SUITE_P(
    Order, EulerOrderTest,
    ::testing::Values(EulerOrderCase{"PitchDownLooksDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      EulerOrderCase{"XBeforeY", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
                      EulerOrderCase{"ZBeforeY", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      EulerOrderCase{"ZBeforeX", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both points are in world space, whatever the parent's placement. They must differ, since the
// expected direction is their normalized difference.
struct LookCase {
    const char* name;
    Placement parent;
    glm::vec3 from, target;
};

class LookAtTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtTest, PointsForwardAtTheTargetKeepingUpUp) {
    const LookCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    Place(*parent, c.parent);
    GameObject* looker = world.CreateObject("looker", parent);
    // Placed after the parent, because the local position is worked out from the parent's
    // placement at the time of the call.
    looker->transform().SetPosition(c.from);

    looker->transform().LookAt(c.target);

    const Transform& t = looker->transform();
    EXPECT_TRUE(Near(t.forward(), glm::normalize(c.target - c.from)));
    // A level right vector rules out roll but would also accept an upside-down looker, which the
    // next check excludes.
    EXPECT_NEAR(t.right().y, 0.0f, 1e-4f) << "no roll";
    // For StraightUp the up vector is itself horizontal, so its y is about 0 and needs the small
    // allowance below zero.
    EXPECT_GE(t.up().y, -1e-5f);
}

// StraightUp looks along the world's up axis, where the two directions give no sideways axis by
// themselves. The last case repeats the points of DownAndAcross, so the parent's turn and scale
// must make no difference to the resulting direction.
INSTANTIATE_TEST_SUITE_P(Targets, LookAtTest,
                         ::testing::Values(LookCase{"Ahead", {}, {0, 0, 0}, {0, 0, 5}},
                                           LookCase{"Right", {}, {0, 0, 0}, {3, 0, 0}},
                                           LookCase{"Behind", {}, {1, 0, 1}, {1, 0, -4}},
                                           LookCase{"DownAndAcross", {}, {0, 5, -10}, {2, 0, 0}},
                                           LookCase{"StraightUp", {}, {0, 0, 0}, {0, 5, 0}},
                                           LookCase{"UnderATurnedScaledParent",
                                                    {{3, 1, 0}, {20, 70, 0}, {2, 2, 2}},
                                                    {0, 5, -10},
                                                    {2, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// World placement is kept between reads; a change anywhere up the chain, made by writing the
// local fields directly or by a reparent, must show on the very next read.
struct StaleReadCase {
    const char* name;
    // The grandchild is not passed in, so its own local values stay untouched and any new world
    // position must come from above it.
    std::function<void(GameObject& parent, GameObject& child, GameObject& other)> change;
    glm::vec3 grandchildPosition;
};

class ReadAfterChangeTest : public ::testing::TestWithParam<StaleReadCase> {};

// parent at (1,0,0) > child at (0,2,0) > grandchild at (0,0,3); other at (0,0,-10), turned.
TEST_P(ReadAfterChangeTest, SeesEveryChangeUpTheChain) {
    const StaleReadCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    GameObject* grandchild = world.CreateObject("grandchild", child);
    GameObject* other = world.CreateObject("other");
    Place(*parent, {{1, 0, 0}});
    Place(*child, {{0, 2, 0}});
    Place(*grandchild, {{0, 0, 3}});
    Place(*other, {{0, 0, -10}, {0, 90, 0}});
    const Transform& t = grandchild->transform();
    // This read also makes the world placement get worked out before the change. Without it there
    // would be no old value to be wrongly returned later.
    ASSERT_TRUE(Near(t.position(), {1, 2, 3}));
    const uint64_t version = t.worldVersion();

    c.change(*parent, *child, *other);

    // The version is asked for first, so it must notice the change by itself, without a position
    // read having refreshed anything.
    EXPECT_NE(t.worldVersion(), version);
    EXPECT_TRUE(Near(t.position(), c.grandchildPosition));
    // Column 3 of the matrix holds the translation, which must agree with position().
    EXPECT_TRUE(Near(glm::vec3(t.localToWorldMatrix()[3]), c.grandchildPosition));
    EXPECT_TRUE(Near(t.InverseTransformPoint(c.grandchildPosition), {0, 0, 0}));
    EXPECT_TRUE(
        Near(glm::vec3(t.worldToLocalMatrix() * glm::vec4(c.grandchildPosition, 1)), {0, 0, 0}));
}

// The positions follow from the chain. Scaling the parent by 2 gives (1,0,0) + 2 * (0,2,3) =
// (1,4,6). Under other, (0,2,3) turns to (3,2,0) and moves to (3,2,-10).
INSTANTIATE_TEST_SUITE_P(
    Changes, ReadAfterChangeTest,
    ::testing::Values(
        StaleReadCase{"ParentFieldWritten",
                      [](GameObject& p, GameObject&, GameObject&) {
                          Transform& t = p.transform();
                          // y and z are written back as read, so x alone changes.
                          t.SetLocalPosition({5, t.localPosition().y, t.localPosition().z});
                      },
                      {5, 2, 3}},
        StaleReadCase{"ParentScaled",
                      [](GameObject& p, GameObject&, GameObject&) {
                          p.transform().SetLocalScale({2, 2, 2});
                      },
                      {1, 4, 6}},
        StaleReadCase{"ChildTurned",
                      [](GameObject&, GameObject& c, GameObject&) {
                          c.transform().Rotate({0, 90, 0});  // +Z goes to +X
                      },
                      {4, 2, 0}},
        StaleReadCase{"ChildMovedUnderTurnedParentKeepingLocal",
                      [](GameObject&, GameObject& c, GameObject& o) { c.SetParent(&o, false); },
                      {3, 2, -10}},
        StaleReadCase{"ChildMovedToTheRootKeepingLocal",
                      [](GameObject&, GameObject& c, GameObject&) { c.SetParent(nullptr, false); },
                      {0, 2, 3}},
        StaleReadCase{"NewParentMovedAfterReparent",
                      [](GameObject&, GameObject& c, GameObject& o) {
                          // Keeping the world placement leaves the grandchild at (1,2,3). Moving
                          // other by +10 along Z must then carry it to (1,2,13), which shows that
                          // the chain follows its new parent.
                          c.SetParent(&o, true);
                          o.transform().SetLocalPosition({0, 0, 0});
                      },
                      {1, 2, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

// The version tells whether the world placement differs from the one last asked for, not how often
// local values were written.
TEST(ReadAfterChangeTest, AnUnchangedChainKeepsItsVersion) {
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    parent->transform().SetLocalPosition({1, 2, 3});
    // The first ask sets the baseline: child at (1,2,3) through its parent.
    const uint64_t version = child->transform().worldVersion();

    parent->transform().SetLocalPosition({1, 2, 3});  // written, but to the same values
    EXPECT_EQ(child->transform().worldVersion(), version);
    EXPECT_TRUE(Near(child->transform().position(), {1, 2, 3}));

    // Moved and put back before anything asked: nothing was seen to change.
    parent->transform().SetLocalPosition({7, 7, 7});
    parent->transform().SetLocalPosition({1, 2, 3});
    // The same holds for the child's own fields, here a scale changed and restored between two
    // asks.
    child->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(child->transform().worldVersion(), version);

    // Moved after the last ask: seen, and a move of the child alone after that too.
    parent->transform().SetLocalPosition({7, 7, 7});
    // This ask makes (7,7,7) the new baseline, so the later change must be told apart from this
    // one.
    const uint64_t moved = child->transform().worldVersion();
    EXPECT_NE(moved, version);
    EXPECT_TRUE(Near(child->transform().position(), {7, 7, 7}));
    // The parent stays still now. The child's own offset is enough for a new version, and (7,7,7)
    // + (1,0,0) gives (8,7,7).
    child->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child->transform().worldVersion(), moved);
    EXPECT_TRUE(Near(child->transform().position(), {8, 7, 7}));
}

}  // namespace
}  // namespace calcora::engine_test
