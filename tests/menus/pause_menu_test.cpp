/*
 * Plays the pause overlay the way a player does: a test builds a MenusWorld, reaches a round, taps
 * objects by name or presses Escape, lets frames pass and reads back what is shown. A pause is
 * visible in two places, Paused() and a time scale of 0, and leaving has to put the scale back to
 * 1. The buttons slide, so tests that need them at rest wait half a second after the pause. Some
 * steps call the pause menu or the hud directly instead of tapping.
 */
#include "menus/pause_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using menus_test::MenusWorld;

// These three slide and hide as one group, so the tests loop over them together. Each has an
// "Icon/Name" child, which the layout test measures as its caption.
constexpr const char* kPauseButtons[] = {"PauseSettings", "PauseHelp", "ResumeButton"};

// Reads the position relative to the anchor, the value the slide changes. The object must carry a
// RectTransform, since the pointer is used without a check.
float HeightOf(const MenusWorld& game, const char* button) {
    return game.Object(button).GetComponent<RectTransform>()->anchoredPosition.y;
}

TEST(PauseButtons, TheyFollowTheDimmerInAndOutAndStayHiddenWhileTheTutorialShows) {
    MenusWorld game;
    ASSERT_TRUE(game.PlayRunningRound());
    for (const char* hidden :
         {"PauseSettings", "PauseHelp", "ResumeButton", "SettingsPanel", "PauseTutorial"}) {
        EXPECT_FALSE(game.Shown(hidden)) << hidden;
    }

    game.Tap("PauseButton");
    ASSERT_TRUE(game.Paused());
    // Half a second is enough for the slide to end. The height is then compared for exact
    // equality, so the slide has to finish on kShownY itself and not merely come near it.
    game.Seconds(0.5);
    for (const char* button : kPauseButtons) {
        EXPECT_TRUE(game.Shown(button)) << button;
        EXPECT_EQ(HeightOf(game, button), PauseMenu::kShownY) << button;
    }

    game.Tap("ResumeButton");
    ASSERT_FALSE(game.Paused());
    // Checked straight after the tap: the round already runs again while the buttons are still on
    // their way out, so they must stay active until they have passed kOutOfView.
    for (const char* button : kPauseButtons) {
        EXPECT_TRUE(game.Shown(button)) << button << " is still sliding out of view";
        EXPECT_LE(HeightOf(game, button), PauseMenu::kOutOfView);
    }
    game.Seconds(0.5);
    for (const char* button : kPauseButtons) {
        EXPECT_FALSE(game.Shown(button)) << button;
        // Hidden buttons rest strictly above kOutOfView, whereas a height equal to it still counts
        // as sliding in the check before. Larger y is therefore the way out.
        EXPECT_GT(HeightOf(game, button), PauseMenu::kOutOfView);
    }

    game.Tap("PauseButton");
    game.Seconds(0.5);
    game.Tap("PauseHelp");
    EXPECT_TRUE(game.pause().tutorial);
    EXPECT_TRUE(game.Shown("PauseTutorial"));
    // No time passes between the tap and this check, so the help hides the buttons at once instead
    // of sliding them. Closing it brings them back in the same way, with the round still paused.
    for (const char* button : kPauseButtons) EXPECT_FALSE(game.Shown(button)) << button;
    game.Tap("PauseTutorialClose");
    EXPECT_FALSE(game.Shown("PauseTutorial"));
    for (const char* button : kPauseButtons) EXPECT_TRUE(game.Shown(button)) << button;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from x
// 0 to 10 and b starting at 10, b.x < a.x + a.width is 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(PauseLayout, ThePausedScreenAndItsSettingsLieOnScreenWithNothingOverAnother) {
    MenusWorld game;
    ASSERT_TRUE(game.PlayRunningRound());
    game.Tap("PauseButton");
    game.Seconds(0.5);
    auto rectOf = [&](const GameObject& object) {
        return object.GetComponent<RectTransform>()->ScreenRect();
    };
    struct Part {
        std::string name;
        Rect rect;
    };
    std::vector<Part> parts;
    for (const char* name : {"PausedTitle", "LeaveButton"}) {
        parts.push_back({name, rectOf(game.Object(name))});
    }
    for (const char* button : kPauseButtons) {
        parts.push_back({button, rectOf(game.Object(button))});
        // The caption is a part of its own, so it may not lie over its own button either.
        parts.push_back(
            {std::string(button) + " caption", rectOf(*game.Object(button).Find("Icon/Name"))});
    }
    // The origin is 0, which is why the right and top edges can be compared with width and height
    // alone.
    const Rect screen{0, 0, 1280, 720};
    for (size_t i = 0; i < parts.size(); ++i) {
        const Rect& r = parts[i].rect;
        EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
                    r.y + r.height <= screen.height)
            << parts[i].name << " leaves the screen";
        // Starting at i + 1 compares each pair once and no part with itself: the 8 parts give 28
        // pairs.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(r, parts[j].rect)) << parts[i].name << " over " << parts[j].name;
        }
    }
    game.Tap("PauseSettings");
    const Rect card = rectOf(game.Object("SettingsCard"));
    EXPECT_TRUE(card.y >= 0 && card.y + card.height <= screen.height);
    EXPECT_FALSE(Overlap(card, rectOf(game.Object("QuestionChip"))))
        << "the question stays readable";
}

TEST(PauseHelp, TheTutorialPagesOfTheStoryAreShownFromTheFirstAndStepped) {
    MenusWorld game;
    ASSERT_TRUE(game.PlayRunningRound());
    game.Tap("PauseButton");
    game.Seconds(0.5);
    auto text = [&](const char* name) { return game.Object(name).GetComponent<Text>()->text; };
    // The first opening is closed on page 2, so the second one proves that the help starts again
    // at page 1 instead of where it was left.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        game.Tap("PauseHelp");
        EXPECT_EQ(text("PauseTutorialCardTitle"), "Walk the board");
        EXPECT_EQ(text("PauseTutorialPage"), "1 / 8");
        game.Tap("PauseTutorialPrevious");
        EXPECT_EQ(text("PauseTutorialPage"), "1 / 8") << "there is no page before the first";
        game.Tap("PauseTutorialNext");
        EXPECT_EQ(text("PauseTutorialPage"), "2 / 8");
        EXPECT_NE(text("PauseTutorialCardTitle"), "Walk the board");
        game.Tap("PauseTutorialClose");
    }
}

TEST(PauseSettings, TheSettingsButtonTogglesTheSubPanelAndGreysWhileItIsOpen) {
    MenusWorld game;
    ASSERT_TRUE(game.PlayRunningRound());
    game.Tap("PauseButton");
    game.Seconds(0.5);
    // A reference to the live image, so the later checks read its colour at that moment.
    const Image& face = *game.Object("PauseSettings").GetComponent<Image>();
    game.Tap("PauseSettings");
    EXPECT_TRUE(game.Shown("SettingsPanel"));
    EXPECT_EQ(face.color, PauseMenu::kPressedTint);
    EXPECT_EQ(game.world->time().timeScale, 0.0f) << "the round stays held behind its settings";
    // The same call that opens the panel closes it when it is open, and the face returns to
    // untinted white.
    game.pause().OpenSettings();
    EXPECT_FALSE(game.Shown("SettingsPanel"));
    EXPECT_EQ(face.color, glm::vec4(1.0f));

    game.Tap("PauseSettings");
    game.Tap("SettingsDone");
    EXPECT_FALSE(game.Shown("SettingsPanel"));
    EXPECT_EQ(face.color, glm::vec4(1.0f));

    // Resumed with the panel open, the round does not play on under it.
    game.Tap("PauseSettings");
    // The check comes a frame after the call, so the panel may close in that frame's update and
    // need not close within the call.
    game.hud().PauseButton();
    game.Frame();
    EXPECT_FALSE(game.Shown("SettingsPanel"));
}

TEST(PauseMenuTick, TickTogglesTheObjectItIsGiven) {
    MenusWorld game;
    game.Play({.mode = 1, .difficulty = 0, .stage = 0});
    GameObject& tick = game.Object("MusicSwitchTick");
    // Compared with the state found here, the test does not depend on whether the music starts on
    // or off.
    const bool before = tick.activeSelf();
    game.pause().Tick(&tick);
    EXPECT_EQ(tick.activeSelf(), !before);
    game.pause().Tick(&tick);
    EXPECT_EQ(tick.activeSelf(), before);
    // Null has to be accepted; there is nothing to check but that the call returns.
    game.pause().Tick(nullptr);
}

TEST(PauseEscape, EscapePausesARunningRoundAndResumesItButNotBeforeTheRoundRuns) {
    MenusWorld game;
    game.Play({.mode = 1, .difficulty = 0, .stage = 0});
    // Play only enters the round, while PlayRunningRound below brings it to the point where a
    // pause is allowed.
    game.PressKey(Key::Escape);
    EXPECT_FALSE(game.Paused()) << "before the count-down Escape belongs to the story";

    ASSERT_TRUE(game.PlayRunningRound());
    game.PressKey(Key::Escape);
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(game.world->time().timeScale, 0.0f);
    game.Seconds(0.5);
    game.Tap("PauseHelp");
    // Escape undoes one layer a press: the first closes the help and leaves the round paused, the
    // second resumes it.
    game.PressKey(Key::Escape);
    EXPECT_FALSE(game.pause().tutorial) << "Escape closes the help first";
    EXPECT_TRUE(game.Paused());
    game.PressKey(Key::Escape);
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(game.world->time().timeScale, 1.0f);

    game.hud().StageFailed();
    game.Frame();
    game.PressKey(Key::Escape);
    EXPECT_FALSE(game.Paused()) << "a settled round is not paused";
}

TEST(PauseLeave, LeavingLoadsTheHubBehindTheLoadingScreenOrSendsAConnectedMatchToLoadScene) {
    struct Case {
        const char* name;
        int mode;
        int connections;  // -1: the round has no network
        int level;
        std::string_view scene;  // reached; empty: the server changes scenes instead
        bool loadingShown;
    };
    const Case cases[] = {
        {"story", 1, -1, 0, kHubScene.name, true},
        {"time attack", 3, -1, 0, kHubScene.name, true},
        {"arena alone", 2, -1, 3, kHubScene.name, false},
        {"arena, the other player gone", 2, 1, 3, kHubScene.name, false},
        {"arena match", 2, 2, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusWorld game;
        ASSERT_TRUE(game.PlayRunningRound(c.mode));
        PauseMenu& pause = game.pause();
        std::vector<std::string> switched;
        // Only the networked cases get these hooks. A count of 2 must go through
        // serverChangeScene, while a count of 1, the other player gone, must load the hub like a
        // round without a network.
        if (c.connections >= 0) {
            pause.connectionCount = [n = c.connections] { return n; };
            pause.serverChangeScene = [&switched](std::string_view scene) {
                switched.emplace_back(scene);
            };
        }
        game.Tap("PauseButton");
        EXPECT_EQ(game.world->time().timeScale, 0.0f);
        pause.LoadScene(c.level);
        // Read before a frame has run: LoadScene itself restores the time scale, so the next scene
        // does not begin frozen.
        EXPECT_EQ(game.world->time().timeScale, 1.0f);
        GameObject* loading = GameManager::instance(*game.world)->goLoading.get();
        EXPECT_EQ(loading->activeSelf(), c.loadingShown);
        game.Frames(10);
        if (c.scene.empty()) {
            // The hook only notes the request and loads nothing, so the match stays in the arena
            // scene here.
            EXPECT_EQ(switched, std::vector<std::string>{std::string(kLoadScene.name)});
            EXPECT_EQ(game.scene(), kArenaScene.name);
        } else {
            EXPECT_TRUE(switched.empty());
            EXPECT_EQ(game.scene(), c.scene);
        }
    }
}

TEST(PauseLeave, TheOutcomeScreensAndThePauseOverlayLeaveThroughThePauseMenu) {
    for (const char* button : {"LeaveButton", "StageFailedMenu"}) {
        SCOPED_TRACE(button);
        MenusWorld game;
        ASSERT_TRUE(game.PlayRunningRound());
        // Wrapping one side in a string_view compares the characters; two const char* would
        // compare addresses.
        if (std::string_view(button) == "LeaveButton") {
            game.Tap("PauseButton");
        } else {
            game.hud().StageFailed();
            game.Frames(30);
        }
        game.Tap(button);
        game.Frames(10);
        EXPECT_EQ(game.scene(), kHubScene.name);
        EXPECT_EQ(game.world->time().timeScale, 1.0f);
    }
}

}  // namespace
}  // namespace calcora
