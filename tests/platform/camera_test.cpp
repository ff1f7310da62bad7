#include "platform/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        GameObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().localPosition = {0, 5, -10};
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
            world.screen() = screen;
            const Transform& t = camera->transform();
            auto reach = [&](glm::vec2 point, glm::vec3 axis) {
                const Ray ray = camera->ScreenPointToRay(point);
                return orthographic
                           ? glm::dot(ray.origin - t.position(), axis)
                           : glm::dot(ray.direction, axis) / glm::dot(ray.direction, t.forward());
            };
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);
            return glm::vec2(-reach({0.0f, h * 0.5f}, t.right()), reach({w * 0.5f, 0.0f}, t.up()));
        };
        const glm::vec2 wide = edge({1280, 720});
        const glm::vec2 square = edge({960, 720});
        const glm::vec2 upright = edge({720, 1280});
        EXPECT_NEAR(wide.y, square.y, 1e-3f);
        EXPECT_NEAR(upright.x, square.x, 1e-2f);
        EXPECT_NEAR(upright.y, square.y * (4.0f / 3.0f) / (720.0f / 1280.0f), 1e-2f);
    }
}

TEST(CameraMainTest, IsTheCameraTaggedMainCameraElseAnyEnabledOne) {
    World world(QuietWorldOptions());
    Camera* side = world.CreateObject("Side Camera")->AddComponent<Camera>();
    GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    Camera* tagged = o->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(world), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), side);
    side->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace calcora::engine_test
