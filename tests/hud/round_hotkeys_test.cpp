/*
 * Plays real rounds in a test scene and checks what the keyboard does to them. RunningRound brings
 * a MenusWorld past the count-down, a test then presses keys or taps buttons, and StateOf reads
 * the outcome back from the camera, the preferences, the HUD and its texts as one comparable
 * RoundState. Many tests compare two such snapshots, either before and after a key or between a
 * keyed and a tapped round. Effects appear as frames run, so a test must let frames or seconds
 * pass between the input and the reading. Walking and layout are checked by positions and screen
 * rectangles instead.
 */
#include "hud/round_hotkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/cube_node.h"
#include "flow/pref_keys.h"
#include "platform/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "player/mouse_click.h"
#include "player/player_control.h"
#include "support/menus_world.h"

namespace calcora::hud_test {
namespace {

using menus_test::MenusWorld;

// What the round's buttons and keys change, read from the scene.
struct RoundState {
    bool paused = false;
    float followDistance = 0.0f;
    int topDown = 0;
    float viewSize = 0.0f;
    bool picked = false;
    bool flash = false;  // a right or wrong answer's flash
    std::string answer;
    std::string score;
    // Compares the floats exactly, with no tolerance, so a snapshot may be taken only once the
    // camera has settled. A member added here joins the comparison by itself, but StateOf and
    // PrintTo must be extended by hand.
    bool operator==(const RoundState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the same namespace as RoundState.
void PrintTo(const RoundState& s, std::ostream* out) {
    *out << "{paused " << s.paused << ", distance " << s.followDistance << ", TopDown " << s.topDown
         << ", size " << s.viewSize << ", picked " << s.picked << ", flash " << s.flash
         << ", answer '" << s.answer << "', score '" << s.score << "'}";
}

// The values fill RoundState by position, so their order must follow the member order. The camera
// must exist and carry a CameraFollow, since neither pointer is checked.
RoundState StateOf(MenusWorld& game) {
    World& w = *game.world;
    Camera* camera = Camera::main(w);
    return {game.Paused(),
            camera->GetComponent<CameraFollow>()->followDistance,
            w.prefs().GetInt(keys::kTopDown),
            camera->orthographicSize,
            game.hud().bIsPicked,
            game.Shown("CorrectPanel") || game.Shown("WrongPanel"),
            game.Object("Answer").GetComponent<Text>()->text,
            game.Object("Score").GetComponent<Text>()->text};
}

// Reads the position afresh on each call, so a test can take it before and after a walk. A Player
// object must be in the scene.
glm::vec3 PlayerAt(MenusWorld& game) {
    return game.world->FindWithTag("Player")->transform().position();
}

// A story round whose count-down is over. In the tap scheme the character has walked from
// its start (which holds no number) onto a cube that shows the answer.
std::unique_ptr<MenusWorld> RunningRound(int joypad = 0) {
    // The scheme is stored before the round is played, so the round starts with it already set.
    auto game = std::make_unique<MenusWorld>();
    game->world->prefs().SetInt(keys::kJoypad, joypad);
    EXPECT_TRUE(game->PlayRunningRound());
    if (joypad == 0) {
        const std::vector<CubeNode*> right = game->CubesShowingAnswer();
        // A fatal ASSERT needs a function returning void, so this one only records the failure,
        // and the check below keeps front() off an empty list.
        EXPECT_FALSE(right.empty());
        if (!right.empty()) right.front()->GetComponent<MouseClick>()->MouseDown();
        // The walk takes game time. Without these seconds the tests would start with the character
        // still on its way.
        game->Seconds(6.0);
    }
    return game;
}

// Holds a key for the given time, putting the arrows and WASD on the axes each frame as the
// desktop does.
void HoldKey(MenusWorld& game, Key key, double seconds) {
    Input& input = game.world->input();
    input.PressKey(key);
    // Rounds to the nearest whole frame, so a quotient that lands a hair under an integer does not
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / round_test::kRoundFrame));
    for (int i = 0; i < frames; ++i) {
        const glm::vec2 d = KeyboardDirection(input);
        input.SetAxis("Horizontal", d.x);
        input.SetAxis("Vertical", d.y);
        game.Frame();
    }
    // The axes are set by hand here, so they are also zeroed by hand; otherwise the last direction
    // could go on steering after the key is up. The two frames let the round see the release.
    input.ReleaseKey(key);
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    game.Frames(2);
}

TEST(RoundHotkeys, EachKeyDoesWhatItsButtonDoes) {
    struct Case {
        Key key;
        const char* button;
    };
    const std::vector<Case> cases = {
        {RoundHotkeys::kPickDrop, "PickDropButton"},
        {RoundHotkeys::kView, "ViewButton"},
        {RoundHotkeys::kPause, "PauseButton"},
        {Key::Escape, "PauseButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Two separate rounds are built, one for the key and one for the button, so neither input
        // can affect the other's result.
        auto keyed = RunningRound();
        auto tapped = RunningRound();
        const RoundState before = StateOf(*keyed);
        ASSERT_EQ(before, StateOf(*tapped)) << "the two rounds start alike";
        keyed->PressKey(c.key);
        tapped->Tap(c.button);
        tapped->Frame();
        // Needed beside the equality below: if key and button both did nothing, the two states
        // would still match.
        EXPECT_NE(StateOf(*keyed), before) << "the key did something";
        EXPECT_EQ(StateOf(*keyed), StateOf(*tapped));
    }
}

// Relies on RunningRound leaving the character on a cube with the right answer. The two assertions
// confirm that first, so a wrong score points at the key and not at the walk.
TEST(RoundHotkeys, PickDropKeyAnswersWithTheCubeUnderThePlayer) {
    auto game = RunningRound();
    PlayerControl& control = *game->world->FindWithTag("Player")->GetComponent<PlayerControl>();
    ASSERT_NE(control.goCurrentBlock.get(), nullptr);
    ASSERT_EQ(control.goCurrentBlock->GetComponent<CubeNode>()->nNumber, game->answers().Answer());
    game->PressKey(RoundHotkeys::kPickDrop);
    EXPECT_EQ(StateOf(*game).score, "100") << "the right answer";
}

// Each hold builds a round in which the keys must have no effect and checks that the condition
// really applies before handing it over. The pause keys are left out because they do act in the
// paused case; the next test covers them.
TEST(RoundHotkeys, TheButtonKeysAreDeadUntilTheCountDownEndsAndWhileCovered) {
    struct Hold {
        const char* name;
        std::function<std::unique_ptr<MenusWorld>()> make;
    };
    const std::vector<Hold> holds = {
        {"before the count-down ends",
         [] {
             auto game = std::make_unique<MenusWorld>();
             game->Play({.mode = 1, .difficulty = 0, .stage = 0});
             game->PressKey(Key::Escape);  // past the story, into the count-down
             game->PressKey(Key::Escape);
             // The second Escape falls inside the count-down. If the timer were already running,
             // this case would be testing an ordinary round.
             EXPECT_FALSE(game->timer().bIsTimerStarted);
             return game;
         }},
        {"paused",
         [] {
             auto game = RunningRound();
             game->PressKey(Key::P);
             EXPECT_TRUE(game->Paused());
             return game;
         }},
        {"under the help",
         [] {
             auto game = RunningRound();
             game->Tap("HelpButton");
             EXPECT_TRUE(game->Shown("Help"));
             return game;
         }},
    };
    for (const Hold& hold : holds) {
        for (const Key key : {RoundHotkeys::kPickDrop, RoundHotkeys::kView}) {
            SCOPED_TRACE(std::string(hold.name) + (key == Key::T ? ", T" : ", Space"));
            // A new round for each key, so that a change made by the first key cannot hide or
            // cause one by the second.
            auto game = hold.make();
            // Taken after the hold has set in, so being paused is part of the expected state and
            // not a difference.
            const RoundState before = StateOf(*game);
            game->PressKey(key);
            game->Seconds(0.3);  // a view switch would have settled
            EXPECT_EQ(StateOf(*game), before);
        }
    }
}

TEST(RoundHotkeys, PauseKeysPauseAndResumeButNotBeforeTheRoundRuns) {
    for (const Key key : {RoundHotkeys::kPause, Key::Escape}) {
        SCOPED_TRACE(key == Key::P ? "P" : "Escape");
        MenusWorld early;
        early.Play({.mode = 1, .difficulty = 0, .stage = 0});
        early.PressKey(Key::Escape);
        early.PressKey(Key::Escape);
        early.PressKey(RoundHotkeys::kPause);
        EXPECT_FALSE(early.Paused()) << "in the count-down";

        auto game = RunningRound();
        game->PressKey(key);
        EXPECT_TRUE(game->Paused());
        // Pausing must stop the world's clock as well as set the paused state, and resuming must
        // bring the scale back to exactly 1.
        EXPECT_EQ(game->world->time().timeScale, 0.0f);
        game->PressKey(key);
        EXPECT_FALSE(game->Paused());
        EXPECT_EQ(game->world->time().timeScale, 1.0f);
    }
}

// Presses the same control twice. The first press must give the top-down values, and the second
// must restore the whole starting state, including the view size, which is not pinned to a number
// for the angled view.
TEST(RoundHotkeys, TheViewButtonAndKeySwitchToTopDownAndBack) {
    struct Case {
        const char* name;
        std::function<void(MenusWorld&)> press;
    };
    const std::vector<Case> cases = {
        {"key", [](MenusWorld& g) { g.PressKey(RoundHotkeys::kView); }},
        {"button", [](MenusWorld& g) { g.Tap("ViewButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = RunningRound();
        const RoundState angled = StateOf(*game);
        ASSERT_EQ(angled.followDistance, 10.0f);
        ASSERT_EQ(angled.topDown, 0);
        c.press(*game);
        // Gives the camera time to finish the switch, because the values below are compared
        // exactly.
        game->Seconds(0.3);
        RoundState top = StateOf(*game);
        EXPECT_EQ(top.followDistance, 0.0f);
        EXPECT_EQ(top.topDown, 1);
        EXPECT_EQ(top.viewSize, 3.0f);
        c.press(*game);
        game->Seconds(0.3);
        EXPECT_EQ(StateOf(*game), angled) << "and back";
    }
}

// The view button sits clear of the board's middle and of every other control of the round.
TEST(RoundHotkeys, TheViewButtonCoversNoOtherControlNorTheBoardsMiddle) {
    auto game = RunningRound();
    const Rect view = game->Object("ViewButton").GetComponent<RectTransform>()->ScreenRect();
    // Strict comparisons, so rectangles that merely share an edge do not overlap: with one
    // spanning 0 to 10 and the next starting at 10, the test 10 < 10 fails.
    auto overlaps = [&](const Rect& r) {
        return view.x < r.x + r.width && r.x < view.x + view.width && view.y < r.y + r.height &&
               r.y < view.y + view.height;
    };
    for (const char* other : {"PauseButton", "HelpButton", "PickDropButton", "QuestionChip",
                              "QuestionPanel", "TimerPill", "ScorePill", "AnswerBar"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(overlaps(game->Object(other).GetComponent<RectTransform>()->ScreenRect()));
    }
    const Screen& screen = game->world->screen();
    // The central half of the width and of the height. On a 1280 by 720 screen that is 640 by 360,
    // starting at 320, 180.
    const Rect middle{screen.width * 0.25f, screen.height * 0.25f, screen.width * 0.5f,
                      screen.height * 0.5f};
    EXPECT_FALSE(overlaps(middle));
}

// The keys walk the board's own directions: up +z, right +x.
TEST(RoundHotkeys, ArrowsAndWasdWalkOnlyInTheJoystickScheme) {
    struct Case {
        Key key;
        int joypad;
        glm::vec2 step;  // on the board, x and z; none: the key walks nowhere
    };
    const std::vector<Case> cases = {
        {Key::W, 1, {0, 1}},          {Key::A, 1, {-1, 0}},         {Key::S, 1, {0, -1}},
        {Key::D, 1, {1, 0}},          {Key::UpArrow, 1, {0, 1}},    {Key::DownArrow, 1, {0, -1}},
        {Key::LeftArrow, 1, {-1, 0}}, {Key::RightArrow, 1, {1, 0}}, {Key::W, 0, {0, 0}},
        {Key::A, 0, {0, 0}},          {Key::LeftArrow, 0, {0, 0}},  {Key::DownArrow, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "key " << static_cast<int>(c.key) << ", Joypad " << c.joypad);
        auto game = RunningRound(c.joypad);
        const glm::vec3 start = PlayerAt(*game);
        // Starts as the place where the character stands. It stays so in the tap scheme, and also
        // in the joystick scheme when no cube lies in the key's direction, so a key pressed at the
        // board's edge must not move the character.
        glm::vec2 expected(start.x, start.z);
        if (c.joypad == 1 && game->world->FindWithTag("Player")) {
            // Onto the cube that way, if the board has one there.
            for (GameObject* cube : game->world->FindGameObjectsWithTag("Ground")) {
                const glm::vec3 p = cube->transform().position();
                // From (2, 3), the D key with step (1, 0) looks for a cube at (3, 3). The small
                // tolerance absorbs float error in the cube positions.
                if (glm::distance(glm::vec2(p.x, p.z), expected + c.step) < 0.01f) {
                    expected += c.step;
                    // Must stop here: expected has just moved, so a later cube one step further on
                    // would match as well and push it two steps away.
                    break;
                }
            }
        }
        // At most one step is expected, so the hold has to be long enough to start a step but too
        // short to start a second. The second that follows lets the walk finish.
        HoldKey(*game, c.key, 0.4);
        game->Seconds(1.0);
        const glm::vec3 end = PlayerAt(*game);
        EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), expected), 0.05f);
    }
}

TEST(RoundHotkeys, WalkKeysHeldWhilePausedTakeNoStepAfterwards) {
    auto game = RunningRound(1);
    game->PressKey(Key::P);
    const glm::vec3 start = PlayerAt(*game);
    // HoldKey releases each key and clears the axes, so nothing is still held when the round
    // resumes. A step taken afterwards could only come from input remembered during the pause.
    for (const Key key : {Key::W, Key::A, Key::S, Key::D}) HoldKey(*game, key, 0.5);
    game->PressKey(Key::P);
    // Without this check a round that stayed paused would pass, since the character would not move
    // in it either.
    ASSERT_FALSE(game->Paused());
    game->Seconds(1.5);
    const glm::vec3 end = PlayerAt(*game);
    EXPECT_LT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z)), 0.05f);
}

TEST(RoundHotkeys, ThePauseScreenListsTheKeys) {
    auto game = RunningRound();
    EXPECT_FALSE(game->Shown("KeysCard"));
    game->PressKey(Key::P);
    ASSERT_TRUE(game->Shown("KeysCard"));
    std::vector<std::string> shown;
    for (GameObject* child : game->Object("KeysCard").children()) {
        // Looks at direct children only and passes over those without a Text. The search below
        // wants whole strings but does not care about their order.
        if (const Text* text = child->GetComponent<Text>()) shown.push_back(text->text);
    }
    for (const char* expected : {"Space", "pick up / drop", "T", "top-down view", "Esc / P",
                                 "pause", "WASD / arrows", "Wheel", "zoom", "Right drag"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;
    }
}

// From 4:3 to 21:9 the keys card stays on screen and clear of the pause screen's controls,
// and the view button of the others.
TEST(RoundHotkeys, TheKeysCardAndTheViewButtonFitEveryScreen) {
    struct Size {
        int width, height;
    };
    // Touching the screen's edge still counts as inside, just as touching edges do not count as an
    // overlap below.
    auto inside = [](const Rect& r, const Screen& s) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width && r.y + r.height <= s.height;
    };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (const Size size : {Size{1024, 768}, Size{1280, 720}, Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        auto game = RunningRound();
        Screen& screen = game->world->screen();
        // The size changes while the round is already running, so the layout has to follow the new
        // screen and not the one it was built for.
        screen.width = size.width;
        screen.height = size.height;
        game->PressKey(Key::P);
        game->Seconds(0.5);  // the pause buttons slid in
        // Reads the rectangle at the moment of the call, so it must be used after the resize and
        // the slide, not before.
        auto rect = [&](const char* name) {
            return game->Object(name).GetComponent<RectTransform>()->ScreenRect();
        };
        const Rect card = rect("KeysCard");
        EXPECT_TRUE(inside(card, screen));
        EXPECT_TRUE(inside(rect("ViewButton"), screen));
        for (const char* control : {"LeaveButton", "PauseSettings", "PauseHelp", "ResumeButton"}) {
            SCOPED_TRACE(control);
            EXPECT_FALSE(overlap(card, rect(control)));
        }
        for (const char* control : {"PauseButton", "HelpButton", "QuestionChip"}) {
            SCOPED_TRACE(control);
            EXPECT_FALSE(overlap(rect("ViewButton"), rect(control)));
        }
    }
}

}  // namespace
}  // namespace calcora::hud_test
