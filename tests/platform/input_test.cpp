/*
 * Checks how raw pointer, key and mouse input turns into callbacks and per-frame state. The tests
 * send input between calls of Tick, run a frame, then compare what behaviours recorded or what
 * Input answers. Pointer presses are aimed by projecting an object's position through the main
 * camera, so the scene's geometry decides which handler receives them. Keys and buttons are
 * followed over several frames, because their down and up answers hold for one frame while held
 * lasts until the release.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

using Lines = std::vector<std::string>;

// Opts in to pointer events through HandlesPointer and writes each one to the journal under its
// label.
class PointerRecorder : public Behaviour {
  public:
    PointerRecorder(Journal& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }

  private:
    // The event must name the object that carries the handler, even when the collider hit belongs
    // to a child. Any other target adds a suffix to the line, so the comparison with the expected
    // lines fails.
    void Note(const std::string& what, const PointerEvent& e) {
        journal_.Add(label_ + "." + what + (e.target == &gameObject() ? "" : "(wrong target)"));
    }
    Journal& journal_;
    std::string label_;
};

// Takes no pointer events, though it is a behaviour on a collider's object.
class Bystander : public Behaviour {
  public:
    explicit Bystander(Journal& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEvent&) override { journal_.Add("bystander.Down"); }

  private:
    Journal& journal_;
};

struct TapCase {
    const char* name;
    const char* press;    // object whose centre is pressed; "" the empty sky
    const char* release;  // where the pointer comes up
    bool releaseNextFrame;
    Lines expected;
};

class PointerTest : public ::testing::TestWithParam<TapCase> {
  protected:
    // An untagged camera made first looks away: presses must go through the "MainCamera".
    PointerTest() {
        GameObject* decoy = world.CreateObject("Decoy Camera");
        decoy->transform().SetLocalPosition({0, 0, 50});
        decoy->AddComponent<Camera>();
        GameObject* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        // From here the camera looks down at the origin, which leaves sky near the edge of the
        // screen for presses that must hit nothing.
        eye->transform().SetLocalPosition({0, 5, -10});
        eye->transform().LookAt({0, 0, 0});
        camera = eye->AddComponent<Camera>();

        Box("Cube", {0, 0, 0})->AddComponent<PointerRecorder>(journal, "cube");
        Box("Back", {-4, 0, 4})->AddComponent<PointerRecorder>(journal, "back");
        // Halfway between the camera and "Back", on the same line of sight.
        Box("Front", {-2, 2.5f, -3})->AddComponent<PointerRecorder>(journal, "front");
        GameObject* holder = world.CreateObject("Holder");
        holder->transform().SetLocalPosition({4, 0, 0});
        holder->AddComponent<PointerRecorder>(journal, "holder");
        // The local position is zero, so the part sits exactly at its parent's (4, 0, 0). The
        // collider is on the part and the recorder on the holder, so a press has to climb from
        // child to parent.
        Box("Part", {0, 0, 0}, holder);
        // The line of sight from (0, 5, -10) through this box at (0, 0, -5) has dropped to y = -5
        // by z = 0, well under "Cube". No recorder's centre lies behind the box, so an empty
        // journal is the right outcome for this press.
        Box("Plain", {0, 0, -5})->AddComponent<Bystander>(journal);
    }

    GameObject* Box(const std::string& name, glm::vec3 local, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition(local);
        o->AddComponent<BoxCollider>();
        return o;
    }

    // Projects the centre of the named object to screen coordinates. Apart from the empty name,
    // the object must exist, since the result of Find is used directly.
    glm::vec2 ScreenOf(const std::string& name) {
        if (name.empty()) return {10.0f, 10.0f};  // above the horizon
        const glm::vec3 p = camera->WorldToScreenPoint(world.Find(name)->transform().position());
        return {p.x, p.y};
    }

    World world{QuietWorldOptions()};
    Journal journal;
    Camera* camera;
};

TEST_P(PointerTest, PressGoesToTheNearestHandlerUnderThePoint) {
    const TapCase& c = GetParam();
    world.Tick(1.0f / 60.0f);

    world.input().PressPointer(ScreenOf(c.press));
    // Without this Tick the press and the release both arrive before the same frame, and they must
    // still give the same Down, Up and Click as a tap spread over two frames.
    if (c.releaseNextFrame) world.Tick(1.0f / 60.0f);
    world.input().ReleasePointer(ScreenOf(c.release));
    world.Tick(1.0f / 60.0f);

    EXPECT_EQ(journal.lines, c.expected);
}

// A click needs the release to land on the object that was pressed. When it lands elsewhere, the
// pressed object still gets its Up, so that it can end what Down began, but no Click.
INSTANTIATE_TEST_SUITE_P(
    Taps, PointerTest,
    ::testing::Values(
        TapCase{"TapOnACube", "Cube", "Cube", false, {"cube.Down", "cube.Up", "cube.Click"}},
        TapCase{"PressAndReleaseOverTwoFrames",
                "Cube",
                "Cube",
                true,
                {"cube.Down", "cube.Up", "cube.Click"}},
        TapCase{"TapOnTheSky", "", "", false, {}},
        TapCase{"NearerHandlerTakesIt",
                "Back",
                "Back",
                false,
                {"front.Down", "front.Up", "front.Click"}},
        TapCase{"ColliderOnAChildHandlerOnItsParent",
                "Part",
                "Part",
                false,
                {"holder.Down", "holder.Up", "holder.Click"}},
        TapCase{"BehaviourThatTakesNoPointer", "Plain", "Plain", false, {}},
        TapCase{"ReleasedElsewhereIsNoClick", "Cube", "", true, {"cube.Down", "cube.Up"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One frame of a timeline: the key events sent before it, then the three answers a behaviour must
// read while it runs.
struct KeyFrame {
    bool press = false;
    bool release = false;
    bool down, held, up;  // read during the frame
};

struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

// Reads the key state from Update, as game code does.
class KeyReader : public Behaviour {
  public:
    std::vector<std::array<bool, 3>> seen;
    void Update() override {
        const Input& in = world().input();
        // One entry is added per Update, so comparing the whole list also proves that the reader
        // ran once in every frame.
        seen.push_back({in.GetKeyDown(Key::Space), in.GetKey(Key::Space), in.GetKeyUp(Key::Space)});
    }
};

TEST_P(KeyTest, WentDownOnlyOnTheFramePressedAndHeldUntilReleased) {
    World world(QuietWorldOptions());
    auto* reader = world.CreateObject("reader")->AddComponent<KeyReader>();

    std::vector<std::array<bool, 3>> expected;
    for (const KeyFrame& f : GetParam().frames) {
        // When both flags are set the press goes first. Sent the other way round, the release
        // would find no key held and the press would leave it down.
        if (f.press) world.input().PressKey(Key::Space);
        if (f.release) world.input().ReleaseKey(Key::Space);
        world.Tick(1.0f / 60.0f);
        expected.push_back({f.down, f.held, f.up});
    }

    EXPECT_EQ(reader->seen, expected);
}

// A key pressed and released before one frame reads down and up together but not held, so a quick
// tap is not lost. A repeated press while the key is held gives no second down, and a release with
// no press before it gives no up.
INSTANTIATE_TEST_SUITE_P(Timelines, KeyTest,
                         ::testing::Values(KeyCase{"PressHoldRelease",
                                                   {{true, false, true, true, false},
                                                    {false, false, false, true, false},
                                                    {false, false, false, true, false},
                                                    {false, true, false, false, true},
                                                    {false, false, false, false, false}}},
                                           KeyCase{"PressAndReleaseWithinOneFrame",
                                                   {{true, true, true, false, true},
                                                    {false, false, false, false, false}}},
                                           KeyCase{"RepeatedPressWhileHeldIsNotANewPress",
                                                   {{true, false, true, true, false},
                                                    {true, false, false, true, false},
                                                    {false, true, false, false, true}}},
                                           KeyCase{"ReleaseWithoutPressIsNothing",
                                                   {{false, true, false, false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The right button looks around the board: it is read as a button and never becomes a touch
// that could tap a cube.
TEST(MouseButtonTest, TheRightButtonIsAButtonAndNoTouch) {
    World world(QuietWorldOptions());
    Input& input = world.input();
    struct Step {
        const char* name;
        std::function<void()> send;
        bool down, held, up;
        glm::vec2 position;
    };
    // The steps share one world and build on each other: the drag counts as held because the
    // button went down in the step before. After the release, moving the mouse changes the
    // position alone.
    const std::vector<Step> steps = {
        {"pressed",
         [&] {
             input.PressMouseButton(1, {100, 200});
         },
         true,
         true,
         false,
         {100, 200}},
        {"dragged",
         [&] {
             input.MoveMouse({160, 180});
         },
         false,
         true,
         false,
         {160, 180}},
        {"released",
         [&] {
             input.ReleaseMouseButton(1, {170, 175});
         },
         false,
         false,
         true,
         {170, 175}},
        {"moved after",
         [&] {
             input.MoveMouse({10, 20});
         },
         false,
         false,
         false,
         {10, 20}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.send();
        world.Tick(1.0f / 60.0f);
        // These are read after Tick has returned, so the down and up answers must last until the
        // next Tick and be gone after it.
        EXPECT_EQ(input.GetMouseButtonDown(1), step.down);
        EXPECT_EQ(input.GetMouseButton(1), step.held);
        EXPECT_EQ(input.GetMouseButtonUp(1), step.up);
        EXPECT_EQ(input.mousePosition(), step.position);
        // Checked at every step, because a touch made by the press, the drag or the release could
        // reach the board as a tap.
        EXPECT_EQ(input.touchCount(), 0);
        EXPECT_FALSE(input.GetMouseButton(0));
        EXPECT_FALSE(input.GetMouseButton(2));
    }
    EXPECT_FALSE(input.GetMouseButton(7)) << "a button the engine does not know";
}

TEST(KeyboardDirectionTest, ArrowsAndWasdMakeOneDirectionOfLengthOne) {
    // Two perpendicular keys add up to (1, 1), whose length is about 1.414. Scaled to length one,
    // both parts become the square root of 0.5, about 0.707.
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<Key> held;
        glm::vec2 direction;
    };
    // Opposite keys cancel to (0, 0), which must stay zero and not be divided by its length. Two
    // keys for the same direction count once, so W with the up arrow still gives (0, 1).
    const std::vector<Case> cases = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::UpArrow}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::DownArrow}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::LeftArrow}, {-1, 0}},
        {{Key::D}, {1, 0}},
        {{Key::RightArrow}, {1, 0}},
        {{Key::W, Key::D}, {d, d}},
        {{Key::UpArrow, Key::A}, {-d, d}},
        {{Key::A, Key::D}, {0, 0}},
        {{Key::W, Key::UpArrow}, {0, 1}},
        {{Key::Space, Key::T}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the keys held in one case out of the next.
        World world(QuietWorldOptions());
        for (Key key : c.held) world.input().PressKey(key);
        world.Tick(1.0f / 60.0f);
        const glm::vec2 got = KeyboardDirection(world.input());
        EXPECT_NEAR(got.x, c.direction.x, 1e-6f) << c.held.size();
        EXPECT_NEAR(got.y, c.direction.y, 1e-6f) << c.held.size();
    }
}

TEST(DeveloperKeyTest, AnswerOnlyWithTheSwitchOn) {
    World world(QuietWorldOptions());
    for (const bool on : {false, true}) {
        world.input().developerKeys = on;
        world.input().PressKey(Key::F);
        world.Tick(1.0f / 60.0f);

        // The switch affects GetDevKeyDown alone; the plain query must see the key in both rounds.
        EXPECT_TRUE(world.input().GetKeyDown(Key::F));
        EXPECT_EQ(world.input().GetDevKeyDown(Key::F), on);
        // The key has to come up before the next round, because pressing a key that is still held
        // does not count as a new press.
        world.input().ReleaseKey(Key::F);
        world.Tick(1.0f / 60.0f);
        EXPECT_FALSE(world.input().GetDevKeyDown(Key::F)) << "only on the frame pressed";
    }
}

}  // namespace
}  // namespace calcora::engine_test
