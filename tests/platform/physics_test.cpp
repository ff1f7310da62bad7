/*
 * Checks trigger contacts, rays, falling bodies and the values that colliders keep between
 * queries. Boxes are placed at round coordinates so that each expected distance or bound can be
 * worked out by hand from half a unit on either side of a centre. Trigger tests tick the World and
 * read the callbacks from a Journal filled by Recorders. The change tests share one pattern: ask
 * once so that an answer is kept, change something, then ask again without a tick and expect the
 * new answer. Most of them are tables of named cases run by one parameterized body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Makes an object with a collider of one unit on each side and no body. A box at 3 therefore has
// its faces at 2.5 and 3.5, which is where the expected ray distances come from.
GameObject* MakeBox(World& world, const std::string& name, glm::vec3 position,
                    bool isTrigger = false) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetLocalPosition(position);
    o->AddComponent<BoxCollider>()->isTrigger = isTrigger;
    return o;
}

// Velocity is in units per second, so 5 moves a body 0.1 in a step of 0.02 s. Gravity has to be
// chosen at each call, as most tests need a body that stays where it was put.
Rigidbody* AddBody(GameObject* o, glm::vec3 velocity, bool gravity) {
    auto* body = o->AddComponent<Rigidbody>();
    body->velocity = velocity;
    body->useGravity = gravity;
    return body;
}

// Only the trigger callbacks of a journal.
Lines TriggerLines(const Journal& journal) {
    Lines out;
    for (const std::string& line : journal.lines) {
        // Journal lines read like "gate.TriggerEnter:Mover": the side that heard the call, the
        // event, and the object it met. Lines for other callbacks are left out, so tests can
        // compare the whole list.
        if (line.find(".Trigger") != std::string::npos) out.push_back(line);
    }
    return out;
}

TEST(TriggerTest, ABodyMovingThroughATriggerEntersAndExitsOnce) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* gate = MakeBox(world, "Gate", {5, 0, 0}, true);
    gate->AddComponent<Recorder>(journal, "gate");
    GameObject* mover = MakeBox(world, "Mover", {0, 0, 0});
    AddBody(mover, {5, 0, 0}, false);  // 0.1 per step
    mover->AddComponent<Recorder>(journal, "mover");

    // Two unit boxes overlap while their centres are less than 1 apart, here from about x = 4 to x
    // = 6. That is some twenty steps in contact, yet one enter and one exit are expected. The 150
    // steps cover about 15 units, well past the gate.
    TickFrames(world, 150, kStep);

    ASSERT_GT(mover->transform().position().x, 7.0f) << "the body went through the gate";
    EXPECT_EQ(TriggerLines(journal), (Lines{"gate.TriggerEnter:Mover", "mover.TriggerEnter:Gate",
                                            "gate.TriggerExit:Mover", "mover.TriggerExit:Gate"}));
}

// One way to end a contact. The action in end is applied to the side named by acted, and the
// opposite side must hear one exit in each case.
struct ContactEndCase {
    const char* name;
    const char* acted;  // "gate" or "mover": the side acted on
    std::function<void(World&, GameObject& side)> end;
    int actedSideExits;  // a side whose object lives on still hears its contact end
};

class TriggerContactEndTest : public ::testing::TestWithParam<ContactEndCase> {};

TEST_P(TriggerContactEndTest, TheOtherSideGetsTheExit) {
    const ContactEndCase& c = GetParam();
    World world(QuietWorldOptions());
    Journal journal;
    // The collider comes before the behaviour: a dying side must not hear of its own contacts.
    GameObject* gate = MakeBox(world, "Gate", {0, 0, 0}, true);
    gate->AddComponent<Recorder>(journal, "gate");
    // An offset of 0.2 leaves the boxes overlapping by 0.8, so contact exists from the first step
    // without any movement.
    GameObject* mover = MakeBox(world, "Mover", {0.2f, 0, 0});
    AddBody(mover, {0, 0, 0}, false);
    mover->AddComponent<Recorder>(journal, "mover");
    world.Tick(kStep);
    // The contact must have begun on both sides, or the missing exits counted below would prove
    // nothing.
    ASSERT_EQ(TriggerLines(journal), (Lines{"gate.TriggerEnter:Mover", "mover.TriggerEnter:Gate"}));

    const bool gateActed = std::string(c.acted) == "gate";
    c.end(world, gateActed ? *gate : *mover);
    // Runs more than one frame so that an exit reported twice would show up in the count.
    TickFrames(world, 3, kStep);

    // The hearer comes first in a journal line, so when the gate is acted on, the other side's
    // line starts with "mover".
    const std::string other = gateActed ? "mover.TriggerExit:Gate" : "gate.TriggerExit:Mover";
    const std::string acted = gateActed ? "gate.TriggerExit:Mover" : "mover.TriggerExit:Gate";
    EXPECT_EQ(journal.Count(other), 1);
    EXPECT_EQ(journal.Count(acted), c.actedSideExits);
}

// Destroying or deactivating the whole object silences the acted side, so it expects 0 exits.
// Destroying or disabling the collider alone leaves the object and its Recorder alive, so that
// side expects 1.
INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerContactEndTest,
    ::testing::Values(
        ContactEndCase{"MoverDestroyed", "mover", [](World& w, GameObject& o) { w.Destroy(&o); },
                       0},
        ContactEndCase{"GateDestroyed", "gate", [](World& w, GameObject& o) { w.Destroy(&o); }, 0},
        ContactEndCase{"MoverDeactivated", "mover",
                       [](World&, GameObject& o) { o.SetActive(false); }, 0},
        ContactEndCase{"GateDeactivated", "gate", [](World&, GameObject& o) { o.SetActive(false); },
                       0},
        ContactEndCase{"GateColliderDestroyed", "gate",
                       [](World& w, GameObject& o) { w.Destroy(o.GetComponent<Collider>()); }, 1},
        ContactEndCase{"GateColliderDisabled", "gate",
                       [](World&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                       1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerTest, ReactivatedSideEntersAgain) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* gate = MakeBox(world, "Gate", {0, 0, 0}, true);
    gate->AddComponent<Recorder>(journal, "gate");
    GameObject* mover = MakeBox(world, "Mover", {0.2f, 0, 0});
    AddBody(mover, {0, 0, 0}, false);
    world.Tick(kStep);

    // Hiding the mover ends the contact and showing it again starts a new one, although it never
    // moved. The mover has no Recorder here, so the journal holds the gate's lines alone.
    mover->SetActive(false);
    world.Tick(kStep);
    mover->SetActive(true);
    TickFrames(world, 2, kStep);

    EXPECT_EQ(TriggerLines(journal), (Lines{"gate.TriggerEnter:Mover", "gate.TriggerExit:Mover",
                                            "gate.TriggerEnter:Mover"}));
}

// A ray and the box it should meet. The distance is measured in world units from the origin to the
// face that is hit, whatever the length of the direction.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hitTriggers;
    const char* expected;  // nullptr: a miss
    float distance;
};

class RaycastTest : public ::testing::TestWithParam<RayCase> {};

// Unit boxes on the +Z axis at 3, 6 and 9 (made far first), a trigger at 1.5 and an
// inactive box at 2 in front of them.
TEST_P(RaycastTest, ReturnsTheNearestBox) {
    const RayCase& c = GetParam();
    World world(QuietWorldOptions());
    MakeBox(world, "Far", {0, 0, 9});
    MakeBox(world, "Middle", {0, 0, 6});
    MakeBox(world, "Near", {0, 0, 3});
    MakeBox(world, "Trigger", {0, 0, 1.5f}, true);
    // Its front face lies at 1.5, nearer than the 2.5 of the box that should be hit, so a ray that
    // failed to skip inactive objects would be caught.
    MakeBox(world, "Hidden", {0, 0, 2})->SetActive(false);

    const std::optional<RaycastHit> hit =
        world.physics().Raycast({c.origin, c.direction}, c.maxDistance, c.hitTriggers);

    if (!c.expected) {
        // The message reads through hit, which holds a value whenever this check fails; gtest does
        // not evaluate the message otherwise.
        EXPECT_FALSE(hit.has_value()) << hit->gameObject()->name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The direction is normalized first because one case uses a length of 10; scaling it by the
    // distance directly would put the point at 25 instead of 2.5.
    EXPECT_TRUE(Near(hit->point, c.origin + glm::normalize(c.direction) * c.distance));
}

// Distances follow from the faces. From 0 the box at 3 is met at 2.5 and the trigger at 1.5 is met
// at 1. From 4.5 the middle box is met at 5.5, a distance of 1. From 20 looking back, the far box
// is met at 9.5, a distance of 10.5. A limit of 2 stops short of 2.5, and a ray at x = 2 passes
// outside the half width of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"AlongTheRow", {0, 0, 0}, {0, 0, 1}, 100.0f, false, "Near", 2.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 10}, 100.0f, false, "Near", 2.5f},
        RayCase{"TriggersWhenAsked", {0, 0, 0}, {0, 0, 1}, 100.0f, true, "Trigger", 1.0f},
        RayCase{"FromBetweenBoxes", {0, 0, 4.5f}, {0, 0, 1}, 100.0f, false, "Middle", 1.0f},
        RayCase{"FromTheFarEndBack", {0, 0, 20}, {0, 0, -1}, 100.0f, false, "Far", 10.5f},
        RayCase{"FromAbove", {0, 3, 3}, {0, -1, 0}, 100.0f, false, "Near", 2.5f},
        RayCase{"AwayFromEverything", {0, 0, 0}, {0, 0, -1}, 100.0f, false, nullptr, 0.0f},
        RayCase{"Beside", {2, 0, 0}, {0, 0, 1}, 100.0f, false, nullptr, 0.0f},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 2.0f, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class RaycastFromInsideTest : public ::testing::TestWithParam<RayCase> {};

// A column of unit boxes: the player at height 1 inside a larger aura, the cube it stands on at
// 0, a trigger at -1.5 and a floor at -3, all under x = z = 0.
TEST_P(RaycastFromInsideTest, PassesTheBoxesItsOriginLiesIn) {
    const RayCase& c = GetParam();
    World world(QuietWorldOptions());
    MakeBox(world, "Floor", {0, -3, 0});
    MakeBox(world, "Trigger", {0, -1.5f, 0}, true);
    MakeBox(world, "Cube", {0, 0, 0});
    MakeBox(world, "Player", {0, 1, 0});
    // Spans 0.7 to 1.7 in height and 1.5 to each side, so it overlaps the player, which spans 0.5
    // to 1.5. A ray from the player's centre starts inside both and must pass both.
    MakeBox(world, "Aura", {0, 1.2f, 0})->GetComponent<Collider>()->SetSize({3, 1, 3});

    // Unlike the plain ray above, this one takes no flag for triggers, and a case below expects it
    // to go past one.
    const std::optional<RaycastHit> hit =
        world.physics().RaycastFromInside({c.origin, c.direction}, c.maxDistance);

    if (!c.expected) {
        EXPECT_FALSE(hit.has_value()) << hit->gameObject()->name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastFromInsideTest,
    ::testing::Values(
        RayCase{"FromThePlayerToTheCubeBelow", {0, 1, 0}, {0, -1, 0}, 10.0f, false, "Cube", 0.5f},
        RayCase{"FromTheCubePastTheTrigger", {0, 0, 0}, {0, -2, 0}, 10.0f, false, "Floor", 2.5f},
        RayCase{"FromOutsideAsAnyRay", {0, 5, 0}, {0, -1, 0}, 10.0f, false, "Aura", 3.3f},
        RayCase{"OutOfTheAuraSideways", {0.6f, 1, 0}, {1, 0, 0}, 10.0f, false, nullptr, 0.0f},
        RayCase{"TooShortForWhatLiesBeyond", {0, 1, 0}, {0, -1, 0}, 0.3f, false, nullptr, 0.0f},
        RayCase{"UpFromTheCubeToThePlayer", {0, 0, 0}, {0, 1, 0}, 10.0f, false, "Player", 0.5f},
        RayCase{"UpOutOfEverything", {0, 1, 0}, {0, 1, 0}, 10.0f, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes are made current at each ray, not kept from the last one.
TEST(RaycastFromInsideTest, SeesABoxMovedSinceTheLastRay) {
    World world(QuietWorldOptions());
    GameObject* cube = MakeBox(world, "Cube", {0, 0, 0});
    MakeBox(world, "Floor", {0, -3, 0});
    const Ray down{{0, 1, 0}, {0, -1, 0}};
    // The first ray meets the cube and gives the physics a chance to keep its box, which the move
    // below then makes out of date.
    ASSERT_EQ(world.physics().RaycastFromInside(down, 10.0f)->gameObject(), cube);

    cube->transform().SetLocalPosition({5, 0, 0});
    const auto hit = world.physics().RaycastFromInside(down, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject()->name(), "Floor");
    // With the cube gone the ray runs from 1 down to the floor's top at -2.5, which is 3.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
}

TEST(RigidbodyTest, FallsAndComesToRestOnASolidBox) {
    World world(QuietWorldOptions());
    GameObject* ground = MakeBox(world, "Ground", {0, 0, 0});
    // Widens the ground without changing its height, so its top stays at 0.5.
    ground->transform().SetLocalScale({10, 1, 10});
    GameObject* ball = MakeBox(world, "Ball", {0, 5, 0});
    Rigidbody* body = AddBody(ball, {0, 0, 0}, true);

    // Five steps are a tenth of a second: long enough to pick up speed, too short to cover the 4
    // units down to the ground.
    TickFrames(world, 5, kStep);
    EXPECT_LT(ball->transform().position().y, 5.0f);
    EXPECT_LT(body->velocity.y, 0.0f);
    EXPECT_FALSE(body->grounded());

    TickFrames(world, 150, kStep);
    // The ground's top at 0.5 plus half the ball's height puts the resting centre at 1.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 1e-3f) << "resting on top of the ground";
    // Compared exactly: landing must clear the vertical speed rather than leave a small remainder
    // that gravity adds to at each step.
    EXPECT_EQ(body->velocity.y, 0.0f);
    EXPECT_TRUE(body->grounded());
}

TEST(RigidbodyTest, WithoutGravityABodyAtRestStaysPut) {
    World world(QuietWorldOptions());
    GameObject* ball = MakeBox(world, "Ball", {0, 5, 0});
    Rigidbody* body = AddBody(ball, {0, 0, 0}, false);

    TickFrames(world, 50, kStep);

    EXPECT_TRUE(Near(ball->transform().position(), {0, 5, 0}));
    // Staying still is not the same as being grounded; nothing lies under this body, so the flag
    // must stay false.
    EXPECT_FALSE(body->grounded());
}

// A box and a body are kept between asks; every change that moves or re-homes them must show
// on the next ask, after the old answer was read.
struct BoxChangeCase {
    const char* name;
    std::function<void(GameObject& grandparent, GameObject& parent, GameObject& box,
                       GameObject& elsewhere)>
        change;
    // The world bounds after the change, worked out by hand from the hierarchy described above the
    // test.
    Bounds expected;
};

class ColliderBoxChangeTest : public ::testing::TestWithParam<BoxChangeCase> {};

// grandparent at (10,0,0) > parent at (0,5,0) > unit box at (0,0,1); elsewhere at (0,0,-20).
TEST_P(ColliderBoxChangeTest, TheNextAskSeesTheChange) {
    const BoxChangeCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* grandparent = world.CreateObject("grandparent");
    grandparent->transform().SetLocalPosition({10, 0, 0});
    GameObject* parent = world.CreateObject("parent", grandparent);
    parent->transform().SetLocalPosition({0, 5, 0});
    GameObject* box = world.CreateObject("box", parent);
    box->transform().SetLocalPosition({0, 0, 1});
    auto* collider = box->AddComponent<BoxCollider>();
    GameObject* elsewhere = world.CreateObject("elsewhere");
    elsewhere->transform().SetLocalPosition({0, 0, -20});
    // The positions add up to (10, 5, 1). This question and the ray after it make sure that an
    // answer exists to go stale; without them the test could pass even if changes were never
    // noticed.
    ASSERT_TRUE(Near(collider->bounds().center(), {10, 5, 1}));
    ASSERT_TRUE(world.physics().Raycast({{10, 50, 1}, {0, -1, 0}}).has_value());

    c.change(*grandparent, *parent, *box, *elsewhere);

    // Asked straight after the change with no tick between, so the new bounds cannot come from a
    // frame update.
    const Bounds b = collider->bounds();
    EXPECT_TRUE(Near(b.min, c.expected.min));
    EXPECT_TRUE(Near(b.max, c.expected.max));
    // A ray straight down through the expected centre finds the box where it now is.
    const glm::vec3 centre = c.expected.center();
    const auto hit = world.physics().Raycast({{centre.x, 50, centre.z}, {0, -1, 0}});
    ASSERT_TRUE(hit.has_value());
    // The same change must reach the ray query too, not just the collider's own bounds.
    EXPECT_EQ(hit->collider, collider);
    EXPECT_NEAR(hit->point.y, c.expected.max.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderBoxChangeTest,
    ::testing::Values(BoxChangeCase{"GrandparentMoved",
                                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                                        // The box has two ancestors between it and the root of
                                        // this chain's offsets, so a move at the top must reach
                                        // it: x becomes -4 while y = 5 and z = 1 stay.
                                        g.transform().SetLocalPosition({-4, 0, 0});
                                    },
                                    {{-4.5f, 4.5f, 0.5f}, {-3.5f, 5.5f, 1.5f}}},
                      BoxChangeCase{"ParentScaled",
                                    [](GameObject&, GameObject& p, GameObject&, GameObject&) {
                                        // Scaling the parent stretches the box's offset as well as
                                        // its size: the centre goes from z = 1 to z = 2, and each
                                        // side becomes 2 long, giving z from 1 to 3.
                                        p.transform().SetLocalScale({2, 2, 2});
                                    },
                                    {{9, 4, 1}, {11, 6, 3}}},
                      BoxChangeCase{
                          "ParentTurned",
                          [](GameObject&, GameObject& p, GameObject&, GameObject&) {
                              // The turn swings the box around the parent, from (10, 5, 1) to (11,
                              // 5, 0).
                              p.transform().SetLocalEulerAngles({0, 90, 0});  // +Z goes to +X
                          },
                          {{10.5f, 4.5f, -0.5f}, {11.5f, 5.5f, 0.5f}}},
                      BoxChangeCase{"BoxMovedInWorld",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject&) {
                                        // Sets the world position, so the offsets of both
                                        // ancestors have no part in the result: 3 plus or minus
                                        // 0.5 on each axis.
                                        b.transform().SetPosition({3, 3, 3});
                                    },
                                    {{2.5f, 2.5f, 2.5f}, {3.5f, 3.5f, 3.5f}}},
                      BoxChangeCase{"ColliderResized",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject&) {
                                        auto* c = b.GetComponent<Collider>();
                                        // Both values belong to the collider and leave the
                                        // transform untouched. The centre rises to (10, 6, 1) and
                                        // each side reaches 1 out from it, so y runs from 5 to 7.
                                        c->SetSize({2, 2, 2});
                                        c->SetCenter({0, 1, 0});
                                    },
                                    {{9, 5, 0}, {11, 7, 2}}},
                      BoxChangeCase{"ColliderCentreMoved",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject&) {
                                        // The offset is added to the object's position: z = 1 + 2
                                        // = 3, so the box spans 2.5 to 3.5.
                                        b.GetComponent<Collider>()->SetCenter({0, 0, 2});
                                    },
                                    {{9.5f, 4.5f, 2.5f}, {10.5f, 5.5f, 3.5f}}},
                      BoxChangeCase{"ReparentedKeepingLocal",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject& e) {
                                        // Passing false keeps the local position (0, 0, 1), so
                                        // under the new parent at z = -20 the box lands at z =
                                        // -19.
                                        b.SetParent(&e, false);
                                    },
                                    {{-0.5f, -0.5f, -19.5f}, {0.5f, 0.5f, -18.5f}}},
                      BoxChangeCase{"NewParentMovedAfterReparent",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject& e) {
                                        b.SetParent(&e, true);
                                        // Asks under the new parent before that parent moves, so
                                        // the kept answer has to be linked to the new ancestors
                                        // and not to the old ones. Keeping the world position made
                                        // the local z 21; with the parent at -10 the box ends at z
                                        // = 11.
                                        b.GetComponent<Collider>()->bounds();
                                        e.transform().SetLocalPosition({0, 0, -10});
                                    },
                                    {{9.5f, 4.5f, 10.5f}, {10.5f, 5.5f, 11.5f}}},
                      BoxChangeCase{"ReparentedToTheRoot",
                                    [](GameObject&, GameObject&, GameObject& b, GameObject&) {
                                        // With no parent the local position becomes the world
                                        // position, so the box sits at (0, 0, 1).
                                        b.SetParent(nullptr, false);
                                    },
                                    {{-0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A box at the root is checked by its own values alone: every change of them, and a move under
// a parent after the box was asked about, must show on the next ray.
struct RootBoxChangeCase {
    const char* name;
    std::function<void(World&, GameObject& box)> change;
    Bounds expected;
};

class RootBoxChangeTest : public ::testing::TestWithParam<RootBoxChangeCase> {};

// A unit box at (0,0,1) at the root, hit by a ray straight down before the change.
TEST_P(RootBoxChangeTest, TheNextRaySeesTheChange) {
    const RootBoxChangeCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* box = MakeBox(world, "box", {0, 0, 1});
    // A second box well away from the expected places; the overlap query further down must leave
    // it out.
    MakeBox(world, "far", {40, 0, 40});
    ASSERT_TRUE(world.physics().Raycast({{0, 50, 1}, {0, -1, 0}}).has_value());

    c.change(world, *box);

    const glm::vec3 centre = c.expected.center();
    const auto hit = world.physics().Raycast({{centre.x, 50, centre.z}, {0, -1, 0}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject(), box);
    EXPECT_NEAR(hit->point.y, c.expected.max.y, 1e-4f);
    // Searching the expected bounds must give the changed box and nothing else, which also shows
    // that it is not listed twice after a move.
    const std::vector<Collider*> overlapping = world.physics().OverlapBox(c.expected);
    EXPECT_EQ(overlapping.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RootBoxChangeTest,
    ::testing::Values(RootBoxChangeCase{"Moved",
                                        [](World&, GameObject& b) {
                                            // The ray comes down at the new x and z of 5 and must
                                            // stop at the new top of 2.5.
                                            b.transform().SetLocalPosition({5, 2, 5});
                                        },
                                        {{4.5f, 1.5f, 4.5f}, {5.5f, 2.5f, 5.5f}}},
                      RootBoxChangeCase{"Scaled",
                                        [](World&, GameObject& b) {
                                            // Scaling works around the box's own centre at z = 1,
                                            // so a depth of 4 gives z from -1 to 3.
                                            b.transform().SetLocalScale({4, 2, 4});
                                        },
                                        {{-2, -1, -1}, {2, 1, 3}}},
                      RootBoxChangeCase{"Turned",
                                        [](World&, GameObject& b) {
                                            // A box of even sides would look the same after a
                                            // quarter turn, so it is made 3 long in x first. The
                                            // turn lays that length along z, from -0.5 to 2.5.
                                            b.transform().SetLocalScale({3, 1, 1});
                                            b.transform().SetLocalEulerAngles({0, 90, 0});
                                        },
                                        {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 2.5f}}},
                      RootBoxChangeCase{"Resized",
                                        [](World&, GameObject& b) {
                                            // Changes the collider and not the transform: a height
                                            // of 3 puts the top at 1.5.
                                            b.GetComponent<Collider>()->SetSize({1, 3, 1});
                                        },
                                        {{-0.5f, -1.5f, 0.5f}, {0.5f, 1.5f, 1.5f}}},
                      RootBoxChangeCase{"PutUnderAParentThenTheParentMoved",
                                        [](World& w, GameObject& b) {
                                            GameObject* parent = w.CreateObject("parent");
                                            b.SetParent(parent, true);
                                            // Asks once while the box is already under a parent,
                                            // so that the parent's later move is a change to a
                                            // kept answer. The box at local (0, 0, 1) then follows
                                            // the parent to (0, 3, -5).
                                            w.physics().Raycast({{0, 50, 1}, {0, -1, 0}});
                                            parent->transform().SetLocalPosition({0, 3, -6});
                                        },
                                        {{-0.5f, 2.5f, -5.5f}, {0.5f, 3.5f, -4.5f}}},
                      RootBoxChangeCase{"BackAtTheRootAfterAParentMoved",
                                        [](World& w, GameObject& b) {
                                            GameObject* parent = w.CreateObject("parent");
                                            b.SetParent(parent, true);
                                            // Lifts the box to y = 3 through its parent. The ray
                                            // after this sees it there, and the detach below keeps
                                            // the local (0, 0, 1), so the height must drop back to
                                            // 0.
                                            parent->transform().SetLocalPosition({0, 3, 0});
                                            w.physics().Raycast({{0, 50, 1}, {0, -1, 0}});
                                            b.SetParent(nullptr, false);
                                        },
                                        {{-0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger without a body meets only colliders with one; two triggers with no body between
// them and a cube without one never meet, however they overlap.
// Rays between moves of many boxes: each moved box is found where it now is and no longer where
// it was, however many moved, and a box back where it was wins a tie as before.
TEST(RaycastTest, ManyBoxesMovedBetweenRaysAreFoundWhereTheyAre) {
    World world(QuietWorldOptions());
    std::vector<GameObject*> cubes;
    for (int x = 0; x < 6; ++x) {
        // The box at (x, z) gets the index x * 6 + z, so the one at (2, 3) is number 15.
        // Neighbours touch at their faces, and a ray through one centre stays clear of the others.
        for (int z = 0; z < 6; ++z) cubes.push_back(MakeBox(world, "cube", {x, 0, z}));
    }
    auto downAt = [&](float x, float z) {
        const auto hit = world.physics().Raycast({{x, 50, z}, {0, -1, 0}});
        // Turns a miss into a null pointer so that an emptied place can be compared like a hit.
        return hit ? hit->gameObject() : nullptr;
    };
    ASSERT_EQ(downAt(2, 3), cubes[2 * 6 + 3]);

    for (int moves = 1; moves <= 20; ++moves) {
        GameObject* cube = cubes[moves];
        const glm::vec3 was = cube->transform().position();
        // A shift of 20 takes the box clear of the grid, whose x values end at 5, and the moved
        // boxes keep their spacing, so none lands on another.
        cube->transform().SetLocalPosition(was + glm::vec3(20, 1, 0));
        EXPECT_EQ(downAt(was.x + 20, was.z), cube) << "after " << moves << " moves";
        // A ray through the old place catches an entry that was added at the new position but not
        // removed from the old one.
        EXPECT_EQ(downAt(was.x, was.z), nullptr) << "after " << moves << " moves";
    }
    // Boxes 21 to 35 were never moved; this shows that the many updates have not disturbed the
    // entries of the others.
    for (int i = 21; i < 36; ++i) {
        const glm::vec3 at = cubes[i]->transform().position();
        EXPECT_EQ(downAt(at.x, at.z), cubes[i]);
    }
}

TEST(RaycastTest, OfTwoBoxesInOnePlaceTheFirstAddedIsMetAfterEitherMoves) {
    World world(QuietWorldOptions());
    GameObject* first = MakeBox(world, "first", {0, 0, 0});
    GameObject* second = MakeBox(world, "second", {0, 0, 0});
    // The result is used without a check because one of the two boxes is still at the origin at
    // each call, even while the other is away.
    auto down = [&] { return world.physics().Raycast({{0, 50, 0}, {0, -1, 0}})->gameObject(); };
    ASSERT_EQ(down(), first);
    for (GameObject* moved : {first, second}) {
        moved->transform().SetLocalPosition({8, 0, 0});
        // The ray while the box is away makes the physics take in the first move; without it,
        // going there and back could pass as no change at all.
        down();
        moved->transform().SetLocalPosition({0, 0, 0});
        // The order of adding must decide the tie, not the order in which the boxes were last
        // updated, so the first box wins even just after it returned.
        EXPECT_EQ(down(), first) << moved->name() << " moved away and back";
    }
}

TEST(TriggerTest, WithoutABodyOnEitherSideThereIsNoContact) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* gate = MakeBox(world, "Gate", {0, 0, 0}, true);
    gate->AddComponent<Recorder>(journal, "gate");
    GameObject* other = MakeBox(world, "OtherGate", {0.5f, 0, 0}, true);
    other->AddComponent<Recorder>(journal, "other");
    MakeBox(world, "Cube", {0, 0.5f, 0});
    GameObject* mover = MakeBox(world, "Mover", {0, 0, 0.5f});
    // All four boxes overlap one another around the origin, two of them triggers, so the empty
    // journal comes from the lack of a body and not from distance.
    world.Tick(kStep);
    EXPECT_TRUE(TriggerLines(journal).empty());

    // A body on the one solid box is enough for both triggers to report it. The triggers still do
    // not report each other or the cube, as none of those has a body.
    AddBody(mover, {0, 0, 0}, false);
    world.Tick(kStep);

    EXPECT_EQ(TriggerLines(journal),
              (Lines{"gate.TriggerEnter:Mover", "other.TriggerEnter:Mover"}));
}

// Whether a collider takes part is kept between rays as well; a change of its own flag, of its
// object's or a parent's activity, a destroy or a move must show on the very next ray.
struct LivenessChangeCase {
    const char* name;
    bool hiddenFirst;  // the box's object starts hidden (and was asked about so)
    std::function<void(World&, GameObject& parent, GameObject& box)> change;
    // Whether the ray meets a collider on this object after the change.
    bool hitAfter;
};

class ColliderLivenessChangeTest : public ::testing::TestWithParam<LivenessChangeCase> {};

// A unit box at the origin under "parent"; the ray comes straight down onto it.
TEST_P(ColliderLivenessChangeTest, TheNextRaySeesTheChange) {
    const LivenessChangeCase& c = GetParam();
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    GameObject* box = world.CreateObject("box", parent);
    box->AddComponent<BoxCollider>();
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    if (c.hiddenFirst) box->SetActive(false);
    // Besides checking the start state, this ray lets the physics keep the collider's
    // participation, hidden or not, before the change is made.
    ASSERT_EQ(world.physics().Raycast(down).has_value(), !c.hiddenFirst);

    c.change(world, *parent, *box);

    // No tick runs between the change and this ray, so even a collider handed to Destroy must stop
    // counting at once.
    EXPECT_EQ(world.physics().Raycast(down).has_value(), c.hitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderLivenessChangeTest,
    ::testing::Values(
        LivenessChangeCase{"ColliderTurnedOff", false,
                           [](World&, GameObject&, GameObject& b) {
                               b.GetComponent<Collider>()->SetEnabled(false);
                           },
                           false},
        LivenessChangeCase{"ObjectHidden", false,
                           [](World&, GameObject&, GameObject& b) { b.SetActive(false); }, false},
        LivenessChangeCase{"ParentHidden", false,
                           [](World&, GameObject& p, GameObject&) { p.SetActive(false); }, false},
        LivenessChangeCase{
            "ColliderDestroyed", false,
            [](World& w, GameObject&, GameObject& b) { w.Destroy(b.GetComponent<Collider>()); },
            false},
        LivenessChangeCase{"MovedUnderAHiddenObject", false,
                           [](World& w, GameObject&, GameObject& b) {
                               GameObject* hidden = w.CreateObject("hidden");
                               hidden->SetActive(false);
                               // The hidden object stands at the origin like the old parent, so
                               // the box does not move; the miss comes from the inactive parent
                               // alone.
                               b.SetParent(hidden, false);
                           },
                           false},
        LivenessChangeCase{"ObjectShown", true,
                           [](World&, GameObject&, GameObject& b) { b.SetActive(true); }, true},
        LivenessChangeCase{"SecondColliderAddedWhileHidden", true,
                           [](World&, GameObject&, GameObject& b) {
                               // Adds a collider while the object is inactive, then shows the
                               // object and turns one of the two off. The ray must still hit,
                               // which proves that the collider added while hidden was taken in.
                               b.AddComponent<BoxCollider>();
                               b.SetActive(true);
                               b.GetComponents<Collider>().front()->SetEnabled(false);
                           },
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BodyChangeCase {
    const char* name;
    // Changes the hierarchy of a collider "box" under "parent"; returns the body now expected.
    std::function<Rigidbody*(World&, GameObject& parent, GameObject& box, Rigidbody* parentBody)>
        change;
};

class AttachedBodyChangeTest : public ::testing::TestWithParam<BodyChangeCase> {};

TEST_P(AttachedBodyChangeTest, TheNextAskSeesTheChange) {
    World world(QuietWorldOptions());
    GameObject* parent = world.CreateObject("parent");
    Rigidbody* parentBody = AddBody(parent, {0, 0, 0}, false);
    GameObject* box = world.CreateObject("box", parent);
    auto* collider = box->AddComponent<BoxCollider>();
    // The collider has no body on its own object, so it finds the one on its parent. This answer
    // is the one that each change must replace.
    ASSERT_EQ(collider->attachedRigidbody(), parentBody);

    Rigidbody* expected = GetParam().change(world, *parent, *box, parentBody);

    // Checked before and after a tick. A body given to Destroy must be ignored straight away, and
    // its actual removal must not alter the answer.
    EXPECT_EQ(collider->attachedRigidbody(), expected);
    world.Tick(kStep);  // the destroys take effect
    EXPECT_EQ(collider->attachedRigidbody(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AttachedBodyChangeTest,
    ::testing::Values(
        BodyChangeCase{"OwnBodyAdded", [](World&, GameObject&, GameObject& box,
                                          Rigidbody*) { return box.AddComponent<Rigidbody>(); }},
        BodyChangeCase{"ParentBodyDestroyed",
                       [](World& w, GameObject&, GameObject&, Rigidbody* body) -> Rigidbody* {
                           // No other body is left above the box, so the collider must report none
                           // instead of a pointer to the destroyed one.
                           w.Destroy(body);
                           return nullptr;
                       }},
        BodyChangeCase{"MovedOutFromUnderTheBody",
                       [](World&, GameObject&, GameObject& box, Rigidbody*) -> Rigidbody* {
                           box.SetParent(nullptr);
                           return nullptr;
                       }},
        BodyChangeCase{"MovedUnderAnotherBody",
                       [](World& w, GameObject&, GameObject& box, Rigidbody*) {
                           GameObject* other = w.CreateObject("other");
                           auto* body = other->AddComponent<Rigidbody>();
                           box.SetParent(other);
                           return body;
                       }},
        BodyChangeCase{"ParentMovedUnderABodyAfterItsOwnWentAway",
                       [](World& w, GameObject& parent, GameObject&, Rigidbody* body) {
                           // The search has to pass over this body while it still awaits removal
                           // and go on upwards to the holder's body, which takes its place.
                           w.Destroy(body);
                           GameObject* holder = w.CreateObject("holder");
                           auto* held = holder->AddComponent<Rigidbody>();
                           parent.SetParent(holder);
                           return held;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A body joins a trigger contact only once it is there, and leaves it once it is gone.
TEST(TriggerTest, ABodyAddedOrRemovedAfterTheColliderCountsFromTheNextStep) {
    World world(QuietWorldOptions());
    Journal journal;
    GameObject* gate = MakeBox(world, "Gate", {0, 0, 0}, true);
    gate->AddComponent<Recorder>(journal, "gate");
    GameObject* holder = world.CreateObject("Holder");
    GameObject* mover = MakeBox(world, "Mover", {0.2f, 0, 0});
    mover->SetParent(holder);
    TickFrames(world, 2, kStep);
    ASSERT_EQ(TriggerLines(journal), Lines{}) << "no body on either side yet";

    // The body goes on the parent while the collider sits on the child. The contact is reported
    // under the child's name, "Mover", since that object holds the collider.
    Rigidbody* body = AddBody(holder, {0, 0, 0}, false);
    world.Tick(kStep);
    ASSERT_EQ(TriggerLines(journal), (Lines{"gate.TriggerEnter:Mover"}));

    // The boxes still overlap after this, so the exit can come from nothing but the loss of the
    // body.
    world.Destroy(body);
    TickFrames(world, 2, kStep);
    EXPECT_EQ(TriggerLines(journal), (Lines{"gate.TriggerEnter:Mover", "gate.TriggerExit:Mover"}));
}

TEST(RigidbodyTest, AColliderAddedToAFallingBodyLandsItOnItsOwnBox) {
    World world(QuietWorldOptions());
    GameObject* ground = MakeBox(world, "Ground", {0, 0, 0});
    ground->transform().SetLocalScale({10, 1, 10});
    GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetLocalPosition({0, 5, 0});
    Rigidbody* body = AddBody(ball, {0, 0, 0}, true);
    // A body without a collider must still fall; it has hardly left its height of 5 when the box
    // is added.
    TickFrames(world, 5, kStep);  // falling with no box of its own

    auto* own = ball->AddComponent<BoxCollider>();
    // The box reaches 1.5 below the centre, so its underside starts well above the ground's top at
    // 0.5.
    own->SetSize({1, 3, 1});
    TickFrames(world, 200, kStep);

    // The ground's top at 0.5 plus half of the height of 3 gives 2. A body that ignored the
    // collider added later would fall past this height, and one that took a unit box would stop at
    // 1.
    EXPECT_NEAR(ball->transform().position().y, 2.0f, 1e-3f) << "resting on its tall box";
    EXPECT_TRUE(body->grounded());
}

}  // namespace
}  // namespace calcora::engine_test
