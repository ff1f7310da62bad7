/*
 * Checks Camera's conversions from a screen point to a ray and from a world point back to the
 * screen, and the choice of the main camera. The fixture holds one camera above and behind the
 * origin, looking at it, and expectations are put in terms of its own forward, right and up. A
 * second fixture asks the camera, changes something the answer depends on, and compares the next
 * answer with that of a new camera changed in the same way. Screen points count from the top left,
 * with y growing downwards.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        GameObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetLocalPosition({0, 5, -10});
        // Comes after the placing, since the direction to the origin depends on where the object
        // stands.
        o->transform().LookAt({0, 0, 0});
        camera = o->AddComponent<Camera>();
    }
    World world{QuietWorldOptions()};
    Camera* camera;
    glm::vec2 centre{640.0f, 360.0f};  // of the default 1280 x 720 screen
};

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongTheCameraForward) {
    const Ray ray = camera->ScreenPointToRay(centre);
    const Transform& t = camera->transform();

    EXPECT_TRUE(Near(ray.direction, t.forward()));
    // The ray starts on the near plane, not at the camera; through the centre that is
    // nearClipPlane along forward.
    EXPECT_TRUE(Near(ray.origin, t.position() + t.forward() * camera->nearClipPlane));
}

TEST_F(CameraTest, RayThroughTheTopLeftGoesUpAndLeft) {
    const Ray ray = camera->ScreenPointToRay({0.0f, 0.0f});
    const Transform& t = camera->transform();

    EXPECT_LT(glm::dot(ray.direction, t.right()), 0.0f);
    EXPECT_GT(glm::dot(ray.direction, t.up()), 0.0f);
    EXPECT_GT(glm::dot(ray.direction, t.forward()), 0.0f);
}

TEST_F(CameraTest, PointsOnARayProjectBackToItsScreenPoint) {
    for (const glm::vec2 screen : {centre, glm::vec2(0, 0), glm::vec2(1280, 720),
                                   glm::vec2(100, 600), glm::vec2(1000, 50)}) {
        const glm::vec3 point = camera->ScreenPointToRay(screen).GetPoint(20.0f);

        const glm::vec3 back = camera->WorldToScreenPoint(point);

        // The third part is the depth along forward, measured from the camera itself. It is not
        // the distance: 20 along a slanting ray adds less than 20 of depth.
        const glm::vec3 depth(screen, glm::dot(point - camera->transform().position(),
                                               camera->transform().forward()));
        EXPECT_TRUE(Near(back, depth, 1e-2f)) << screen.x << ", " << screen.y;
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpreadOverTheView) {
    camera->orthographic = true;
    const Transform& t = camera->transform();
    const Ray middle = camera->ScreenPointToRay(centre);
    const Ray corner = camera->ScreenPointToRay({0.0f, 0.0f});

    EXPECT_TRUE(Near(middle.direction, t.forward()));
    EXPECT_TRUE(Near(corner.direction, t.forward()));
    // orthographicSize is half the height of the view, so a size of 5 shows 10 units from bottom
    // to top, and 5 * 16 / 9, about 8.9, to either side at 1280 x 720.
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * world.screen().aspect();
    EXPECT_TRUE(
        Near(corner.origin - middle.origin, t.up() * halfHeight - t.right() * halfWidth, 1e-3f));
}

// A window held upright sees as far to the sides as a 4:3 one of its width, and more above and
// below; a wider one keeps the vertical field of view.
TEST_F(CameraTest, AWindowNarrowerThanFourByThreeKeepsItsSideView) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        // How far the view reaches to the side and up: the slope of the edge rays, or for an
        // orthographic view their offset.
        auto edge = [&](Screen screen) {
            // The screen is replaced in the same world, so the camera has to notice each new shape
            // between asks.
            world.screen() = screen;
            const Transform& t = camera->transform();
            auto reach = [&](glm::vec2 point, glm::vec3 axis) {
                const Ray ray = camera->ScreenPointToRay(point);
                // The start of the ray also lies forward of the camera, but that part drops out of
                // the product because the axis is at right angles to forward. In perspective the
                // division by the forward part gives a slope, the tangent of the half angle.
                return orthographic
                           ? glm::dot(ray.origin - t.position(), axis)
                           : glm::dot(ray.direction, axis) / glm::dot(ray.direction, t.forward());
            };
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);
            // The middle of the left edge lies on the negative side of right, so its reach is
            // negated and both parts come out positive.
            return glm::vec2(-reach({0.0f, h * 0.5f}, t.right()), reach({w * 0.5f, 0.0f}, t.up()));
        };
        const glm::vec2 wide = edge({1280, 720});
        const glm::vec2 square = edge({960, 720});
        const glm::vec2 upright = edge({720, 1280});
        // Both screens are at least 4:3, so the extra width must leave the reach upwards as it
        // was.
        EXPECT_NEAR(wide.y, square.y, 1e-3f);
        EXPECT_NEAR(upright.x, square.x, 1e-2f);
        // The side reach is that of the 4:3 screen, 4/3 of its upward reach, and dividing by the
        // aspect 720 / 1280 = 0.5625 turns it into the new upward reach: about 2.37 times the
        // square one.
        EXPECT_NEAR(upright.y, square.y * (4.0f / 3.0f) / (720.0f / 1280.0f), 1e-2f);
    }
}

// The camera keeps its matrices between asks; every change of its placement (its own or a
// parent's), its lens or the screen must show on the next ask, after the old answer was read.
// The answer must be the one a camera made afresh in the changed state gives.
struct CameraChangeCase {
    const char* name;
    // Takes all it touches as arguments, as the same change is applied to two worlds.
    std::function<void(World&, GameObject& rig, Camera&)> change;
};

class CameraChangeTest : public ::testing::TestWithParam<CameraChangeCase> {};

// A camera under a "rig" at the origin, 10 back and 5 up, looking at the origin.
Camera* MakeRiggedCamera(World& world) {
    GameObject* rig = world.CreateObject("rig");
    GameObject* o = world.CreateObject("Main Camera", rig);
    o->transform().SetLocalPosition({0, 5, -10});
    o->transform().LookAt({0, 0, 0});
    return o->AddComponent<Camera>();
}

TEST_P(CameraChangeTest, TheNextAskSeesTheChange) {
    const glm::vec3 point{1.5f, 0.5f, 2.0f};
    const glm::vec2 screen{300.0f, 200.0f};
    World world(QuietWorldOptions());
    Camera* camera = MakeRiggedCamera(world);
    // Both conversions are asked before the change so that the camera has matrices to keep;
    // without that, stale ones could not show up. The ray is dropped, as only the asking matters.
    const glm::vec3 before = camera->WorldToScreenPoint(point);
    camera->ScreenPointToRay(screen);

    GetParam().change(world, *camera->transform().parent()->gameObject().root(), *camera);

    World fresh(QuietWorldOptions());
    // Some changes set the screen and some do not. Copying it first suits both, because the resize
    // sets fixed values and comes to the same when applied again.
    fresh.screen() = world.screen();
    Camera* made = MakeRiggedCamera(fresh);
    GetParam().change(fresh, *made->transform().parent()->gameObject().root(), *made);
    const glm::vec3 after = camera->WorldToScreenPoint(point);
    // Guards the next check: if a change left the point where it was on the screen, old matrices
    // would pass as well.
    EXPECT_FALSE(Near(after, before));
    EXPECT_TRUE(Near(after, made->WorldToScreenPoint(point)));
    const Ray ray = camera->ScreenPointToRay(screen);
    const Ray expected = made->ScreenPointToRay(screen);
    EXPECT_TRUE(Near(ray.origin, expected.origin));
    EXPECT_TRUE(Near(ray.direction, expected.direction));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraChangeTest,
    ::testing::Values(
        CameraChangeCase{"Moved",
                         [](World&, GameObject&, Camera& c) {
                             c.transform().SetLocalPosition({2, 6, -9});
                         }},
        CameraChangeCase{"Turned",
                         [](World&, GameObject&, Camera& c) {
                             c.transform().LookAt({3, 0, 1});
                         }},
        CameraChangeCase{"RigMoved",
                         [](World&, GameObject& rig, Camera&) {
                             rig.transform().SetLocalPosition({-3, 0, 1});
                         }},
        CameraChangeCase{"RigTurned",
                         [](World&, GameObject& rig, Camera&) {
                             rig.transform().SetLocalEulerAngles({0, 20, 0});
                         }},
        CameraChangeCase{"Reparented",
                         [](World& w, GameObject&, Camera& c) {
                             GameObject* other = w.CreateObject("other");
                             other->transform().SetLocalPosition({0, 2, 0});
                             // With false the camera must keep its local placement and so rise by
                             // 2 with its new parent. If it kept its place in the world, the point
                             // would project as before and the test would fail.
                             c.gameObject().SetParent(other, false);
                         }},
        CameraChangeCase{"FieldOfViewWidened",
                         [](World&, GameObject&, Camera& c) { c.fieldOfView = 75.0f; }},
        CameraChangeCase{"MadeOrthographic",
                         [](World&, GameObject&, Camera& c) { c.orthographic = true; }},
        CameraChangeCase{"ScreenResized",
                         [](World& w, GameObject&, Camera&) {
                             // A square screen moves the centre from (640, 360) to (400, 400) and
                             // is also narrower than 4:3, so the projection changes with it.
                             w.screen().width = 800;
                             w.screen().height = 800;
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMainTest, IsTheCameraTaggedMainCameraElseAnyEnabledOne) {
    World world(QuietWorldOptions());
    // Made before the tagged camera, so that merely taking the first one found would give the
    // wrong answer.
    Camera* side = world.CreateObject("Side Camera")->AddComponent<Camera>();
    GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    Camera* tagged = o->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(world), tagged);
    // A disabled camera is passed over in spite of its tag.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), side);
    side->SetEnabled(false);
    // With no enabled camera the result is null, which callers have to allow for.
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace calcora::engine_test
