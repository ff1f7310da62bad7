/*
 * Checks how taps, stick drags and input axes move the player over a small board, and that each
 * control scheme ignores the other's input. A test builds a PlayerWorld, which puts the player on
 * a start cell and lets it settle, then gives input, runs frames and compares the cell reached.
 * Input is read while frames run, so a push has to stay in place for at least one frame before it
 * is let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "player/joystick_controller.h"
#include "support/player_world.h"

namespace calcora::player_test {
namespace {

const test_support::BoardPicture kSquare = {
    "ooo",
    "ooo",
    "ooo",
};

TEST(MouseClick, TakesTheCubesOwnPlaceAsTapTarget) {
    PlayerWorld pw(kSquare, {0, 0});
    const auto* click = pw.CubeObject({2, 1})->GetComponent<MouseClick>();
    EXPECT_EQ(click->vPosition, glm::vec3(2.0f, 1.095f, 1.0f));
}

TEST(MouseClick, WithTheJoystickSchemeATapDoesNothing) {
    PlayerSetup setup;
    setup.joypad = 1;
    PlayerWorld pw(kSquare, {0, 0}, setup);
    // The assertion proves the tap really landed on the cube, so standing still afterwards is due
    // to the scheme and not to a missed tap.
    ASSERT_TRUE(pw.TapCube({2, 0}));
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({0, 0}, 0.001f));
    EXPECT_FALSE(pw.world.Find("Pointer", true)->activeSelf());
}

TEST(JoystickController, WithTheTapSchemeAPushDoesNothing) {
    PlayerWorld pw(kSquare, {0, 0});
    // The axis is never set back, so the push is ignored for the whole second and not just for one
    // frame.
    pw.PushAxes({1.0f, 0.0f});
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({0, 0}, 0.001f));
}

// In the top-down view the stick's directions are the board's; the angled view looks across
// the board turned by 45 degrees, and so are a finger's pushes on the stick. Keys and a pad
// (the input axes) walk the board's own directions in both views, where the angled view has
// its cells between the screen's four directions.
TEST(JoystickController, PushesTheNeighbourInTheStickDirection) {
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* name;
        int topDown;
        bool finger;  // a drag on the on-screen stick, else the input axes
        glm::vec2 push;
        Cell to;
    };
    // Each case starts on {1, 1}, so that cell as the goal means no walk. With a finger in the
    // angled view the push is turned by 45 degrees: {d, d} becomes {1, 0} and leads to {2, 1},
    // while {0, 1} becomes {d, d}, which points at a corner and moves nothing.
    const std::vector<Case> cases = {
        {"top-down up", 1, false, {0.0f, 1.0f}, {1, 2}},
        {"top-down right", 1, false, {1.0f, 0.0f}, {2, 1}},
        {"top-down down", 1, false, {0.0f, -1.0f}, {1, 0}},
        {"top-down left", 1, false, {-1.0f, 0.0f}, {0, 1}},
        {"top-down finger up", 1, true, {0.0f, 1.0f}, {1, 2}},
        {"angled finger up-right", 0, true, {d, d}, {2, 1}},
        {"angled finger up-left", 0, true, {-d, d}, {1, 2}},
        {"angled finger down-left", 0, true, {-d, -d}, {0, 1}},
        {"angled finger up lies between two cells", 0, true, {0.0f, 1.0f}, {1, 1}},
        {"angled keys up", 0, false, {0.0f, 1.0f}, {1, 2}},
        {"angled keys right", 0, false, {1.0f, 0.0f}, {2, 1}},
        {"angled keys down", 0, false, {0.0f, -1.0f}, {1, 0}},
        {"angled keys left", 0, false, {-1.0f, 0.0f}, {0, 1}},
        {"a push inside the dead zone", 1, false, {0.04f, 0.0f}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSetup setup;
        setup.joypad = 1;
        setup.topDown = c.topDown;
        PlayerWorld pw(kSquare, {1, 1}, setup);
        Input& input = pw.world.input();
        const glm::vec2 centre =
            pw.world.Find("Joystick")->GetComponent<RectTransform>()->ScreenRect().center();
        // Screen y grows downwards and board y upwards, hence the minus: a push of {0, 1} ends 80
        // above the centre.
        const glm::vec2 dragged = centre + glm::vec2(c.push.x, -c.push.y) * 80.0f;
        if (c.finger) {
            input.PressPointer(centre);
            input.MovePointer(dragged);
        } else {
            pw.PushAxes(c.push);
        }
        // One frame of push gives one walk; a push still held when that walk ends would start
        // another.
        pw.Frames(1);
        if (c.finger) {
            input.ReleasePointer(dragged);
        } else {
            pw.PushAxes({0.0f, 0.0f});
        }
        pw.Seconds(1.0);
        EXPECT_TRUE(pw.AtCell(c.to, 0.001f));
        // The offset is compared only for pushes beyond the dead zone; the 0.04 push is left out.
        // The angled view gives 45 for the axes too, although they walk the board's own
        // directions.
        if (glm::length(c.push) > 0.05f) {
            EXPECT_FLOAT_EQ(pw.player->GetComponent<JoystickController>()->offset,
                            c.topDown ? 0.0f : 45.0f);
        }
    }
}

TEST(JoystickController, HoldingTheStickWalksCellByCell) {
    PlayerSetup setup;
    setup.joypad = 1;
    setup.topDown = 1;
    PlayerWorld pw({"ooooo"}, {0, 0}, setup);
    pw.PushAxes({1.0f, 0.0f});
    float farthestAhead = 0.0f;
    std::vector<int> arrivals;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        pw.Frames(1);
        // The gap between the target and the player would pass one cell if a push were taken
        // during a walk.
        farthestAhead =
            std::max(farthestAhead, pw.control->vNextPositiontoMove.x - pw.Position().x);
        const Cell c = pw.NearestCell();
        // A cell counts once the walk has ended on its centre, and frames spent standing there add
        // no second entry.
        if (pw.control->bReached && pw.AtCell(c, 0.001f) &&
            (arrivals.empty() || arrivals.back() != c.x)) {
            arrivals.push_back(c.x);
        }
    }
    // A push is taken again only once the one-cell walk before it has ended.
    EXPECT_LE(farthestAhead, 1.0f + 1e-4f);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(pw.AtCell({4, 0}, 0.001f));
}

TEST(JoystickController, ADragOnTheOnScreenStickWalksThePlayer) {
    PlayerSetup setup;
    setup.joypad = 1;
    setup.topDown = 1;
    PlayerWorld pw(kSquare, {1, 1}, setup);
    const glm::vec2 centre =
        pw.world.Find("Joystick")->GetComponent<RectTransform>()->ScreenRect().center();
    pw.world.input().PressPointer(centre);
    pw.world.input().MovePointer(centre + glm::vec2(0.0f, -80.0f));  // up the screen
    pw.Frames(1);
    EXPECT_TRUE(pw.world.input().IsPointerOverUI());
    pw.world.input().ReleasePointer(centre + glm::vec2(0.0f, -80.0f));
    pw.Seconds(1.0);
    EXPECT_TRUE(pw.AtCell({1, 2}, 0.001f));
}

}  // namespace
}  // namespace calcora::player_test
