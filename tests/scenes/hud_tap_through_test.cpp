// The round's HUD hides none of the board from a tap: a tap lands on a control, or it goes
// through to the cube behind (the pills, the answer box, the labels and the corners of a round
// button take none).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pick.h"
#include "platform/world.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundKeys;
using round_test::RoundWorld;

TEST(HudTapThrough, ATapOffTheControlsReachesTheBoard) {
    const struct {
        RoundKeys keys;
        const char* scene;
    } rounds[] = {{{.mode = 1, .difficulty = 0, .stage = 1}, "GameScene"},
                  {{.mode = 3, .difficulty = 0, .stage = 0}, "GameScene"},
                  {{.mode = 2, .difficulty = 0, .stage = 0}, "GameScene2"}};
    for (const auto& r : rounds) {
        for (const Screen screen : {Screen{1280, 720}, Screen{800, 600}, Screen{720, 1280}}) {
            SCOPED_TRACE(std::string(r.scene) + " mode " + std::to_string(r.keys.mode) + " at " +
                         std::to_string(screen.width) + " x " + std::to_string(screen.height));
            RoundWorld round(3);
            round.world->screen() = screen;
            round.Play(r.keys, r.scene);
            // Past a story stage's dialogue and the count-down, with the question put away.
            for (int taps = 0; taps < 30; ++taps) {
                GameObject* story = round.world->Find("StoryboardParent", true);
                if (!story || !story->activeInHierarchy()) break;
                round.world->input().Tap({screen.width * 0.5f, screen.height * 0.4f});
                round.Seconds(0.4);
            }
            round.Seconds(12.0);
            std::set<std::string> eaters;
            for (int y = 4; y < screen.height; y += 16) {
                for (int x = 4; x < screen.width; x += 16) {
                    const PointerPick pick =
                        PickAt(*round.world, {static_cast<float>(x), static_cast<float>(y)});
                    if (pick.overUI && !pick.handler) {
                        const glm::vec2 at{static_cast<float>(x), static_cast<float>(y)};
                        eaters.insert(PickUIElement(*round.world, at)->name());
                    }
                }
            }
            for (const std::string& eater : eaters) ADD_FAILURE() << eater << " takes taps";
            // The round pick-up button's square has corners that are no part of it.
            GameObject* button = round.world->Find("PickDropButton");
            const Rect square = button->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_EQ(PickUIElement(*round.world, square.center()), button);
            for (const glm::vec2 corner :
                 {glm::vec2(square.x, square.y), glm::vec2(square.x + square.width, square.y),
                  glm::vec2(square.x, square.y + square.height)}) {
                const glm::vec2 inside = corner + glm::sign(square.center() - corner) * 8.0f;
                EXPECT_NE(PickUIElement(*round.world, inside), button);
            }
        }
    }
}

}  // namespace
}  // namespace calcora
