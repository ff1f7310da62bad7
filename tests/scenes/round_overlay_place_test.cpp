// What the round writes over the board while it waits (the count-down, "PAUSED") keeps out of
// the way of what the player looks at: the character, the board's middle and the question bar.
#include <gtest/gtest.h>

#include <string>

#include "platform/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

Rect RectOf(World& world, const char* name) {
    GameObject* object = world.Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Clear of the bar above it and of the character, and no lower than the screen's upper third.
void ExpectOutOfTheWay(World& world, const char* name) {
    SCOPED_TRACE(name);
    const Rect label = RectOf(world, name);
    const Rect bar = RectOf(world, "QuestionChip");
    const glm::vec2 screen{static_cast<float>(world.screen().width),
                           static_cast<float>(world.screen().height)};
    EXPECT_FALSE(Overlap(label, bar));
    EXPECT_LE(label.y + label.height, screen.y / 3.0f + 0.5f);
    EXPECT_FALSE(label.Contains(screen * 0.5f));
    const Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    GameObject* player = world.Find("Player", true);
    ASSERT_NE(player, nullptr);
    GameObject* hair = world.Find("Hair", true);
    ASSERT_NE(hair, nullptr);
    // From the feet to the top of the hair.
    const glm::vec3 feet = player->transform().position();
    const float top = hair->transform().position().y + 0.2f - feet.y;
    ASSERT_GT(top, 0.5f);
    for (float up = 0.0f; up <= top; up += top / 8.0f) {
        const glm::vec3 at = camera->WorldToScreenPoint(feet + glm::vec3(0.0f, up, 0.0f));
        EXPECT_FALSE(label.Contains({at.x, at.y})) << up << " up, at y " << at.y;
    }
}

TEST(RoundOverlayPlace, TheCountDownAndPausedStayOffTheCharacterAndTheBoardsMiddle) {
    const struct {
        int mode;
        const char* scene;
    } cases[] = {{1, "GameScene"}, {2, "GameScene2"}, {3, "GameScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" mode ") + std::to_string(c.mode));
        RoundWorld round(3);
        round.Play({.mode = c.mode, .difficulty = 0, .stage = 0}, c.scene);
        GameObject* countdown = round.world->Find("ReadyGo", true);
        ASSERT_NE(countdown, nullptr);
        // A story stage talks first; its count-down follows the last tapped line.
        auto counting = [&] {
            return countdown->activeInHierarchy() && countdown->GetComponent<Text>()->text == "2";
        };
        for (int taps = 0; taps < 20 && !counting(); ++taps) {
            round.RunUntil(counting, 2.0);
            if (!counting()) round.world->input().Tap({640.0f, 300.0f});
        }
        ASSERT_TRUE(counting());
        ExpectOutOfTheWay(*round.world, "ReadyGo");

        ASSERT_TRUE(round.RunUntil([&] { return !countdown->activeInHierarchy(); }, 5.0));
        round.RunUntil([] { return false; }, 1.0);  // the camera closes in on the character
        GameObject* pause = round.world->Find("PauseButton", true);
        ASSERT_NE(pause, nullptr);
        round.world->input().Tap(pause->GetComponent<RectTransform>()->ScreenRect().center());
        round.RunUntil([] { return false; }, 0.1);
        ASSERT_TRUE(round.world->Find("PausedTitle", true)->activeInHierarchy());
        ExpectOutOfTheWay(*round.world, "PausedTitle");
    }
}

}  // namespace
}  // namespace calcora
