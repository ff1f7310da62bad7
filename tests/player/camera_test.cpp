/*
 * Checks the player's camera in its two views, angled and top-down, and the zoom by fingers or
 * wheel. Tests set the view through the preference or ChangeCamera, or feed pointer and scroll
 * input, then advance frames before reading the follow distance, heading and size. Order matters:
 * input takes effect in the frame run after it, and a changed preference needs more than a tenth
 * of a second. The last test builds a scene by hand to check how the rig attaches to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "player/pinch_zoom.h"
#include "support/player_world.h"

namespace calcora::player_test {
namespace {

const test_support::BoardPicture kFloor = {
    "ooooo", "ooooo", "ooooo", "ooooo", "ooooo",
};

// Dereferences the lookup unchecked, so the camera must carry a CameraController.
CameraController& Controller(PlayerWorld& pw) {
    return *pw.camera().GetComponent<CameraController>();
}

// Projects the point the camera aims at, the player's position plus the look offset, and wants it
// within 2 pixels of the screen's centre on both axes.
void ExpectLooksAtThePlayer(PlayerWorld& pw) {
    const glm::vec3 aim = pw.Position() + pw.follow().lookOffset;
    const glm::vec3 onScreen = pw.camera().WorldToScreenPoint(aim);
    const Screen& screen = pw.world.screen();
    EXPECT_NEAR(onScreen.x, screen.width / 2.0f, 2.0f);
    EXPECT_NEAR(onScreen.y, screen.height / 2.0f, 2.0f);
}

TEST(CameraFollowing, TheAngledViewFollowsAcrossTheBoardAtItsHeading) {
    PlayerWorld pw(kFloor, {1, 1});
    // The hypotenuse of x and z gives the level distance whatever the heading, which is checked on
    // its own below. The camera should sit 10 away and 6 up.
    auto expectBehind = [&] {
        const glm::vec3 offset = pw.camera().transform().position() - pw.Position();
        EXPECT_NEAR(std::hypot(offset.x, offset.z), 10.0f, 0.05f);
        EXPECT_NEAR(offset.y, 6.0f, 0.05f);
        EXPECT_NEAR(pw.camera().transform().eulerAngles().y, 46.051f, 0.5f);
        ExpectLooksAtThePlayer(pw);
    };
    expectBehind();
    ASSERT_TRUE(pw.TapCube({3, 3}));
    pw.Seconds(4.0);
    // Makes sure the player has arrived, so the second check covers a new place and a camera at
    // rest.
    ASSERT_TRUE(pw.AtCell({3, 3}, 0.001f));
    expectBehind();
}

// Also once the count-down has closed the camera in: the top-down view has no distance to
// close in from.
TEST(CameraFollowing, TheTopDownViewLooksStraightDownWithTheBoardUpright) {
    for (const bool zoomedIn : {false, true}) {
        SCOPED_TRACE(zoomedIn ? "closed in" : "at the start");
        PlayerSetup setup;
        setup.topDown = 1;
        PlayerWorld pw(kFloor, {2, 2}, setup);
        pw.follow().zoomIn = zoomedIn;
        pw.Seconds(3.0);
        const glm::vec3 offset = pw.camera().transform().position() - pw.Position();
        EXPECT_NEAR(std::hypot(offset.x, offset.z), 0.0f, 0.05f);
        EXPECT_FLOAT_EQ(pw.camera().orthographicSize, 3.0f);
        ExpectLooksAtThePlayer(pw);
        // +z is up the screen, +x to the right.
        const glm::vec2 here = pw.ScreenPointOf({2, 2});
        // Screen y counts downward here, so the cell one further along +z must have the smaller y.
        // The margin of 50 pixels rules out a board that is turned or collapsed to a point.
        EXPECT_LT(pw.ScreenPointOf({2, 3}).y, here.y - 50.0f);
        EXPECT_GT(pw.ScreenPointOf({3, 2}).x, here.x + 50.0f);
    }
}

TEST(CameraController, ATopDownSettingElsewhereTakesEffectAfterATenthOfASecond) {
    PlayerWorld pw(kFloor, {1, 1});
    constexpr float kStep = 0.03f;
    struct Switch {
        int topDown;
        float before;
        float after;
    };
    // The second switch starts from the view the first one left behind, so the order of the two
    // matters. Frames of 0.03 s put the third at 0.09, just short of the tenth, and the fourth at
    // 0.12, just past it.
    for (const Switch& s : {Switch{1, 10.0f, 0.0f}, Switch{0, 0.0f, 10.0f}}) {
        SCOPED_TRACE(s.topDown);
        pw.world.prefs().SetInt(keys::kTopDown, s.topDown);
        pw.Frames(3, kStep);  // 0.09 s
        EXPECT_FLOAT_EQ(pw.follow().followDistance, s.before);
        pw.Frames(1, kStep);  // 0.12 s
        EXPECT_FLOAT_EQ(pw.follow().followDistance, s.after);
        // The timer restarts from zero, which is why the next switch again takes four frames.
        EXPECT_FLOAT_EQ(Controller(pw).timer, 0.0f);
    }
}

TEST(CameraController, ChangeCameraSwitchesBetweenTheTwoViews) {
    PlayerWorld pw(kFloor, {1, 1});
    CameraController& controller = Controller(pw);
    struct View {
        float distance;
        float heading;
        int topDown;
        float size;
    };
    // The views follow from one another: the rig starts angled, the first call goes to top-down
    // and the second comes back.
    for (const View& v : {View{0.0f, 0.0f, 1, 3.0f}, View{10.0f, 46.051f, 0, 2.0f}}) {
        SCOPED_TRACE(v.topDown);
        // Starts the timer off zero, so that finding 0 afterwards proves ChangeCamera reset it.
        controller.timer = 0.05f;
        // ChangeCamera sets distance and heading at once but leaves the pitch alone, so the pitch
        // is compared before another frame runs.
        const float pitch = pw.camera().transform().eulerAngles().x;
        controller.ChangeCamera();
        EXPECT_FLOAT_EQ(pw.follow().followDistance, v.distance);
        const glm::vec3 angles = pw.camera().transform().eulerAngles();
        // Brings a negative heading into the range from 0 to 360: -313.949 becomes 46.051.
        EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), v.heading, 1e-3f);
        EXPECT_NEAR(angles.x, pitch, 0.05f);
        EXPECT_EQ(pw.world.prefs().GetInt(keys::kTopDown), v.topDown);
        EXPECT_FLOAT_EQ(pw.camera().orthographicSize, v.size);
        EXPECT_FLOAT_EQ(controller.timer, 0.0f);
        pw.Seconds(2.0);
    }
}

// Two fingers press in one frame and move in the next.
void Pinch(PlayerWorld& pw, float spreadBefore, float spreadAfter) {
    // The fingers stay level and symmetric about this point, so a spread of 400 puts them at x =
    // 440 and 840 and only their distance changes.
    const glm::vec2 centre(640.0f, 500.0f);
    Input& input = pw.world.input();
    input.PressPointer(centre - glm::vec2(spreadBefore / 2.0f, 0.0f), 0);
    input.PressPointer(centre + glm::vec2(spreadBefore / 2.0f, 0.0f), 1);
    // The press needs a frame of its own, so that the move in the next one has an earlier spread
    // to be measured against.
    pw.Frames(1, 0.02f);
    input.MovePointer(centre - glm::vec2(spreadAfter / 2.0f, 0.0f), 0);
    input.MovePointer(centre + glm::vec2(spreadAfter / 2.0f, 0.0f), 1);
    pw.Frames(1, 0.02f);
    // Lifting both fingers and running a frame lets a test pinch again in the same world without
    // leftover pointers.
    input.ReleasePointer(centre - glm::vec2(spreadAfter / 2.0f, 0.0f), 0);
    input.ReleasePointer(centre + glm::vec2(spreadAfter / 2.0f, 0.0f), 1);
    pw.Frames(1, 0.02f);
}

TEST(PinchZoom, TwoFingersZoomTheAngledViewBetweenItsBounds) {
    struct Case {
        const char* name;
        float start;
        float before;
        float after;
        float size;
    };
    // Size changes by 0.0005 per pixel of spread: closing from 400 to 100 adds 300 × 0.0005 =
    // 0.15, and spreading from 100 to 500 takes off 0.2. The last two cases would reach 1.7 and
    // 3.3 and are held at 2 and 3.
    const std::vector<Case> cases = {
        {"closing widens the view", 2.5f, 400.0f, 100.0f, 2.65f},
        {"spreading narrows it", 2.5f, 100.0f, 500.0f, 2.3f},
        {"no nearer than 2", 2.1f, 100.0f, 900.0f, 2.0f},
        {"no farther than 3", 2.9f, 900.0f, 100.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld pw(kFloor, {1, 1});
        pw.camera().orthographicSize = c.start;
        Pinch(pw, c.before, c.after);
        EXPECT_NEAR(pw.camera().orthographicSize, c.size, 1e-4f);
    }
}

TEST(PinchZoom, LogsTheStepOfEachPinch) {
    PlayerWorld pw(kFloor, {1, 1});
    Pinch(pw, 400.0f, 100.0f);
    // The logged step is the change in size, 300 pixels × 0.0005, not the distance in pixels.
    EXPECT_TRUE(pw.world.log().Contains("0.15"));
}

TEST(PinchZoom, OneFingerOrThreeDoNotZoom) {
    PlayerWorld pw(kFloor, {1, 1});
    pw.camera().orthographicSize = 2.5f;
    Input& input = pw.world.input();
    // The fingers start 200 apart and end 300 apart, so if any neighbouring pair were taken for a
    // pinch the size would drop by 0.05 to 2.45.
    for (int finger = 0; finger < 3; ++finger)
        input.PressPointer({300.0f + 200 * finger, 600}, finger);
    pw.Frames(1, 0.02f);
    for (int finger = 0; finger < 3; ++finger)
        input.MovePointer({300.0f + 300 * finger, 600}, finger);
    pw.Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(pw.camera().orthographicSize, 2.5f);
}

TEST(PinchZoom, TheTopDownViewStaysAtSizeThree) {
    PlayerSetup setup;
    setup.topDown = 1;
    PlayerWorld pw(kFloor, {1, 1}, setup);
    // Spreading by 800 pixels would take 0.4 off an angled view; here the size has to hold in both
    // directions.
    Pinch(pw, 100.0f, 900.0f);
    EXPECT_FLOAT_EQ(pw.camera().orthographicSize, 3.0f);
    Pinch(pw, 900.0f, 100.0f);
    EXPECT_FLOAT_EQ(pw.camera().orthographicSize, 3.0f);
}

TEST(PinchZoom, TheWheelZoomsLikeFingers) {
    PlayerWorld pw(kFloor, {1, 1});
    pw.camera().orthographicSize = 2.5f;
    // A notch is worth 0.1, and a positive one narrows the view: 2.5 - 0.1 = 2.4, then three
    // notches back give 2.7.
    pw.world.input().Scroll(1.0f);  // a notch toward the board
    pw.Frames(1);
    EXPECT_NEAR(pw.camera().orthographicSize, 2.4f, 1e-4f);
    pw.world.input().Scroll(-3.0f);
    pw.Frames(1);
    EXPECT_NEAR(pw.camera().orthographicSize, 2.7f, 1e-4f);
}

TEST(PinchZoom, TheWheelKeepsToThePinchLimits) {
    struct Case {
        const char* name;
        int topDown;
        float start;
        float notches;
        float size;
    };
    // Without limits the angled cases would end at 2.1 - 0.5 = 1.6 and 2.9 + 0.5 = 3.4. The
    // top-down cases start at 3 and must not move at all.
    const std::vector<Case> cases = {
        {"toward the board, no nearer than 2", 0, 2.1f, 5.0f, 2.0f},
        {"away from it, no farther than 3", 0, 2.9f, -5.0f, 3.0f},
        {"the top-down view stays at 3 toward the board", 1, 3.0f, 4.0f, 3.0f},
        {"and away from it", 1, 3.0f, -4.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSetup setup;
        setup.topDown = c.topDown;
        PlayerWorld pw(kFloor, {1, 1}, setup);
        pw.camera().orthographicSize = c.start;
        // One notch a frame, as a wheel turned quickly.
        for (int i = 0; i < static_cast<int>(std::abs(c.notches)); ++i) {
            // The count comes from the size of notches and the direction from its sign, so the
            // limit is also met partway through a run of single notches.
            pw.world.input().Scroll(c.notches > 0 ? 1.0f : -1.0f);
            pw.Frames(1);
        }
        EXPECT_FLOAT_EQ(pw.camera().orthographicSize, c.size);
    }
}

TEST(PinchZoom, APerspectiveCameraWidensItsFieldOfView) {
    PlayerWorld pw(kFloor, {1, 1});
    // Without an orthographic size to change, the pinch acts on the field of view at the same
    // rate: 400 pixels add 0.2 degrees. From 179.8, 800 pixels would give 180.2, so the result is
    // held at 179.9.
    pw.camera().orthographic = false;
    pw.camera().fieldOfView = 60.0f;
    Pinch(pw, 500.0f, 100.0f);
    EXPECT_NEAR(pw.camera().fieldOfView, 60.2f, 1e-4f);
    pw.camera().fieldOfView = 179.8f;
    Pinch(pw, 900.0f, 100.0f);
    EXPECT_FLOAT_EQ(pw.camera().fieldOfView, 179.9f);
}

}  // namespace
}  // namespace calcora::player_test

namespace calcora::player_test {
namespace {

// A scene builder that already made a camera and a marker: the rig takes them over.
TEST(PlayerRig, HooksOntoTheScenesOwnCameraAndMarker) {
    World world(QuietWorldOptions(1));
    RegisterPlayerContent(world);
    GameObject* player = nullptr;
    {
        World::BuildScope scope(world);
        // The camera and marker must exist before AddPlayerRig, which would otherwise have nothing
        // to take over. The camera is left bare, so the follow, controller and zoom components
        // found later were put there by the rig.
        GameObject* view = world.CreateObject("Main Camera");
        view->SetTag("MainCamera");
        view->AddComponent<Camera>();
        world.resources().Instantiate(kPointerTemplate);
        player = AddPlayerRig(world);
    }
    world.Tick(PlayerWorld::kFrame);
    EXPECT_EQ(world.FindObjectsOfType<Camera>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<PlayerControl>().size(), 1u);
    int pointers = 0;
    // Counts by name among the root objects; a second "Pointer" would mean the rig made its own
    // beside the scene's.
    for (GameObject* o : world.RootObjects()) pointers += o->name() == "Pointer" ? 1 : 0;
    EXPECT_EQ(pointers, 1);

    Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    // Size 2 and distance 10 are the values of the angled view, so a camera taken over starts in
    // that one.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    auto* follow = camera->GetComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->followDistance, 10.0f);
    auto* controller = camera->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    // The rig's links must lead to the components on this same camera and to the player it
    // returned, not merely be set.
    EXPECT_EQ(controller->sf.get(), follow);
    EXPECT_EQ(controller->player.get(), player);
    EXPECT_EQ(camera->GetComponent<PinchZoom>()->cam.get(), camera);
    EXPECT_TRUE(player->CompareTag("Player"));
}

}  // namespace
}  // namespace calcora::player_test
