#include "player/clear_of_covers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "player/board_framing.h"
#include "player/mouse_click.h"
#include "player/player_control.h"
#include "support/menus_world.h"

namespace calcora::player_test {
namespace {

using menus_test::MenusWorld;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
// A button in the lower right corner and a bar at the bottom's middle, as the round's HUD has.
const Rect kCorner{1044, 484, 220, 220};
const Rect kBar{490, 600, 300, 104};

TEST(ShiftClearOf, TheSmallestMoveThatClearsEveryPointAndKeepsItOnTheScreen) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> points;
        glm::vec2 shift;
    };
    const std::vector<Case> cases = {
        {"nothing covered", {{640, 360}}, {0, 0}},
        {"just inside the corner button's left edge: left", {{1054, 600}}, {-30, 0}},
        {"near its top: up", {{1200, 494}}, {0, -30}},
        // Out to the right or down would leave the screen.
        {"deep in the corner: the nearer of left and up", {{1200, 650}}, {-176, 0}},
        {"inside the bar: up", {{640, 680}}, {0, -100}},
        {"within the margin of the edge counts as under it", {{1034, 600}}, {-10, 0}},
        // The first point's way out to the left would take the second under the bar.
        {"two points: the smallest move that clears both", {{1054, 600}, {800, 620}}, {-30, -40}},
        {"a point off the screen is not kept", {{1054, 600}, {-50, 300}}, {-30, 0}},
        {"one in view at the very edge is brought in", {{1275, 300}}, {-5, 0}},
    };
    const std::vector<Rect> covers = {kCorner, kBar};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 shift = ShiftClearOf(c.points, covers, kScreen, 20.0f);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f);
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f);
    }
}

TEST(ShiftClearOf, WhenNotEveryPointCanBeClearedTheMostAreAndNoneIsLostOffTheScreen) {
    // A cover over the whole left half: the first point cannot leave it without taking the
    // second off the screen, so only the second is cleared, by its shortest way out, up.
    const std::vector<Rect> covers = {{0, 0, 640, 720}, kCorner};
    const std::vector<glm::vec2> points = {{100, 360}, {1200, 494}};
    const glm::vec2 shift = ShiftClearOf(points, covers, kScreen, 20.0f);
    EXPECT_NEAR(shift.x, 0.0f, 0.01f);
    EXPECT_NEAR(shift.y, -30.0f, 0.01f);
    const std::vector<Rect> everything = {{0, 0, 1280, 720}};
    EXPECT_EQ(ShiftClearOf(points, everything, kScreen, 20.0f), glm::vec2(0.0f));
}

// A running round in which each cube of the board in turn is the goal of a walk: wherever the
// goal's marker is in view, it and the character are not left under the HUD's pills and
// controls at the screen's edges.
class CoveredRound {
  public:
    explicit CoveredRound(Screen screen) {
        game.world->screen() = screen;
        EXPECT_TRUE(game.PlayRunningRound());
        game.Seconds(1.0);
        covers = framing().covers;
        EXPECT_FALSE(covers.empty());
    }
    BoardFraming& framing() { return *Camera::main(*game.world)->GetComponent<BoardFraming>(); }
    glm::vec2 OnScreen(const glm::vec3& at) {
        const glm::vec3 p = Camera::main(*game.world)->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    bool Covered(glm::vec2 p) {
        for (const Ref<GameObject>& cover : covers) {
            GameObject* object = cover.get();
            if (object->activeInHierarchy() &&
                object->GetComponent<RectTransform>()->ScreenRect().Contains(p)) {
                return true;
            }
        }
        return false;
    }
    struct Count {
        int walks = 0;       // walks whose marker was in view
        int markers = 0;     // of those, the walks with the marker under a cover
        int characters = 0;  // the walks with the character under one
    };
    // Each cube in turn is made the goal of a walk, as a tap on it chosen while in view would,
    // from the cell the character stood on at the start; a moment into the walk the marker and
    // the character are looked at.
    Count UnderTheCovers() {
        Count count;
        const GameObject& marker = game.Object("Pointer");
        GameObject& character = *game.world->FindWithTag("Player");
        const glm::vec3 start = character.transform().position();
        const Screen& screen = game.world->screen();
        for (GameObject* cube : game.world->FindGameObjectsWithTag("Ground")) {
            auto* click = cube->GetComponent<MouseClick>();
            if (!click) continue;
            character.GetComponent<PlayerControl>()->Respawn(start.x, start.z);
            game.Frames(30);
            click->MouseDown();
            game.Frames(20);
            if (!marker.activeInHierarchy()) continue;
            const glm::vec3 goal = marker.transform().position();
            const glm::vec2 ring = OnScreen({goal.x, 1.0f, goal.z});
            if (ring.x < 0 || ring.y < 0 || ring.x > screen.width || ring.y > screen.height)
                continue;
            ++count.walks;
            count.markers += Covered(ring) ? 1 : 0;
            const glm::vec3 at = character.transform().position();
            count.characters += Covered(OnScreen(at + glm::vec3(0, 0.5f, 0))) ? 1 : 0;
        }
        return count;
    }
    MenusWorld game;
    std::vector<Ref<GameObject>> covers;
};

class CoveredBoard : public ::testing::TestWithParam<Screen> {};

TEST_P(CoveredBoard, TheMarkerAndTheCharacterAreNotLeftUnderTheControls) {
    CoveredRound round(GetParam());
    const CoveredRound::Count count = round.UnderTheCovers();
    EXPECT_GT(count.walks, 20);
    EXPECT_EQ(count.markers, 0);
    EXPECT_EQ(count.characters, 0);
}

// The same sweep without the covers to keep clear of: some markers do end under them, so the
// sweep above tests something.
TEST(CoveredBoardUnkept, WithoutTheCoversSomeMarkersEndUnderTheControls) {
    CoveredRound round({1280, 720});
    round.framing().covers.clear();
    EXPECT_GT(round.UnderTheCovers().markers, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, CoveredBoard,
                         ::testing::Values(Screen{800, 600}, Screen{1280, 720}, Screen{2560, 1080},
                                           Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace calcora::player_test
