/*
 * Drags the view with the right mouse button in a running round and checks where it ends up. The
 * tests judge the view by the point of the board seen in the middle of the screen, and compare
 * that with the character, with the extent of the ground cubes or with an earlier reading. Input
 * is played frame by frame, as a press, several moves and a release. Each case starts a new game,
 * so no pan is left over from the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "player/board_framing.h"
#include "player/camera_controller.h"
#include "player/player_control.h"
#include "support/menus_world.h"

namespace calcora::player_test {
namespace {

using menus_test::MenusWorld;

// The point of the cubes' tops in the middle of the view.
glm::vec3 ViewMiddle(MenusWorld& game) {
    const Camera& camera = *Camera::main(*game.world);
    const Screen& screen = game.world->screen();
    const Ray ray = camera.ScreenPointToRay({screen.width / 2.0f, screen.height / 2.0f});
    // Solves origin.y + t * direction.y = 1 for t. From a height of 11 with direction.y = -0.5, t
    // is (1 - 11) / -0.5 = 20. The ray must not run level, or there is no such point.
    return ray.origin + ray.direction * ((1.0f - ray.origin.y) / ray.direction.y);
}

glm::vec3 PlayerAt(MenusWorld& game) {
    return game.world->FindWithTag("Player")->transform().position();
}

// A drag with the right mouse button from the middle of the screen, in steps of a frame.
void RightDrag(MenusWorld& game, glm::vec2 by, int steps = 4) {
    Input& input = game.world->input();
    const Screen& screen = game.world->screen();
    const glm::vec2 from(screen.width / 2.0f, screen.height / 2.0f);
    // The press gets a frame of its own, so the drag begins at the middle before the mouse has
    // moved.
    input.PressMouseButton(1, from);
    game.Frame();
    for (int i = 1; i <= steps; ++i) {
        // A drag of -120 in 4 steps visits -30, -60, -90 and -120. The last step is already the
        // end point, so the release adds no movement.
        input.MoveMouse(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        game.Frame();
    }
    input.ReleaseMouseButton(1, from + by);
    game.Frame();
}

// Starts inside out, so the first cube sets both corners. The y of each corner holds a world z.
struct Bounds {
    glm::vec2 low{1e9f}, high{-1e9f};
};
Bounds BoardBounds(MenusWorld& game) {
    Bounds b;
    for (GameObject* cube : game.world->FindGameObjectsWithTag("Ground")) {
        const glm::vec3 p = cube->transform().position();
        b.low = glm::min(b.low, glm::vec2(p.x, p.z));
        b.high = glm::max(b.high, glm::vec2(p.x, p.z));
    }
    return b;
}

TEST(ViewPan, TheBoardFollowsARightDrag) {
    for (const int topDown : {0, 1}) {
        SCOPED_TRACE(topDown ? "top-down" : "angled");
        MenusWorld game;
        game.world->prefs().SetInt(keys::kTopDown, topDown);
        ASSERT_TRUE(game.PlayRunningRound());
        game.Seconds(2.0);  // the camera settled on the character
        const Camera& camera = *Camera::main(*game.world);
        // Taken relative to the character, so that a move of the character that the camera follows
        // is not counted as panning.
        const glm::vec3 before = ViewMiddle(game) - PlayerAt(game);
        // What lay under the mouse stays under it: a drag to the left moves the view right.
        RightDrag(game, {-120.0f, 0.0f});
        const glm::vec3 after = ViewMiddle(game) - PlayerAt(game);
        // Flattened to the ground, because the view's middle is measured on a level plane.
        glm::vec3 right = camera.transform().right();
        right.y = 0.0f;
        // An orthographic size is half the view's height in world units. With a size of 5 and a
        // screen 600 pixels high, 120 pixels are 120 * 10 / 600 = 2 units.
        const float units = 120.0f * 2.0f * camera.orthographicSize / game.world->screen().height;
        EXPECT_NEAR(glm::dot(after - before, glm::normalize(right)), units, 0.05f);

        const glm::vec3 held = ViewMiddle(game);
        game.Seconds(0.5);
        EXPECT_LT(glm::distance(ViewMiddle(game), held), 0.01f) << "the view stays put after";
    }
}

TEST(ViewPan, DragsGoNoFurtherThanTheBoard) {
    const std::vector<glm::vec2> drags = {{4000, 0}, {-4000, 0}, {0, 4000}, {0, -4000}};
    for (const glm::vec2 drag : drags) {
        SCOPED_TRACE(::testing::Message() << drag.x << ", " << drag.y);
        MenusWorld game;
        ASSERT_TRUE(game.PlayRunningRound());
        game.Seconds(0.5);
        const Bounds board = BoardBounds(game);
        const glm::vec3 start = ViewMiddle(game);
        // Forty steps of 100 pixels, to be stopped by the limit on the way.
        RightDrag(game, drag, 40);
        const glm::vec3 middle = ViewMiddle(game);
        // Without this, a view that never moved would pass the four limits below.
        EXPECT_GT(glm::distance(start, middle), 1.5f) << "the drag moved the view";
        EXPECT_GE(middle.x, board.low.x - 0.05f);
        EXPECT_LE(middle.x, board.high.x + 0.05f);
        EXPECT_GE(middle.z, board.low.y - 0.05f);
        EXPECT_LE(middle.z, board.high.y + 0.05f);
    }
}

// A switch of the view and a jump of the character (here a respawn) show the character again.
TEST(ViewPan, ASwitchOfTheViewOrAJumpBringsTheViewBackToTheCharacter) {
    struct Case {
        const char* name;
        std::function<void(MenusWorld&)> event;
    };
    const std::vector<Case> cases = {
        {"view switch",
         [](MenusWorld& g) {
             Camera::main(*g.world)->GetComponent<CameraController>()->ChangeCamera();
         }},
        {"respawn",
         [](MenusWorld& g) {
             g.world->FindWithTag("Player")->GetComponent<PlayerControl>()->Respawn(0.0f, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusWorld game;
        ASSERT_TRUE(game.PlayRunningRound());
        game.Seconds(1.0);
        BoardFraming& framing = *Camera::main(*game.world)->GetComponent<BoardFraming>();
        RightDrag(game, {-120.0f, 0.0f});
        // Makes sure there is a pan to undo; otherwise the final check would prove nothing.
        ASSERT_GT(glm::length(framing.pan), 0.3f);
        c.event(game);
        game.Frames(2);
        // Exactly zero after two frames: the pan is dropped at once and does not ease back.
        EXPECT_EQ(framing.pan, glm::vec3(0.0f));
    }
}

}  // namespace
}  // namespace calcora::player_test
