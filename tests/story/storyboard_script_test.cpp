/*
 * Runs the story overlay of a round from the first frame to the start of the round timer, using
 * the shipped storyboard. Build stores the player's choices, creates the overlay by hand and
 * connects it to a StoryboardScript; the tests then tick frames, tap and press Escape, and read
 * the resulting texts, pages and times. A story stage passes through black screen, fade, dialogue,
 * tutorial (first stage only) and count-down; modes 2 and 3 go straight to the count-down. Much of
 * the timing is checked to the frame, so helpers that tick frames also move the clock a test
 * measures.
 */
#include "story/storyboard_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {
namespace {

// Frames of 1/64 s add up to game times without rounding, so waits end on exact frames.
constexpr float kFrame = 1.0f / 64.0f;

// A set but empty CALCORA_ASSETS counts as unset.
std::filesystem::path Assets() {
    const char* dir = std::getenv("CALCORA_ASSETS");
    return dir && *dir ? dir : CALCORA_SOURCE_ASSETS;
}

// The stored choices a round starts from. The stage counts from zero, so stage 1 plays the
// dialogue of "Level 2".
struct Keys {
    int mode = 1;
    int stage = 0;
    int gender = 0;
    std::string name = "Ana";
};

// The story overlay of a round scene, wired as the scene wires it: a full-screen overlay that
// takes taps, the count-down text, the dialogue box with speaker and line, two portrait slots,
// the eight tutorial pages in one container, the black screen on top; the round timer and the
// camera's follow component beside it.
class StoryboardTest : public ::testing::Test {
  protected:
    // Call once per test, before the first frame. The story picks its dialogue by the time this
    // returns, before any tick, so the preferences and the script's fields must be filled before
    // the build scope closes.
    void Build(const Keys& keys) {
        world.resources().SetAssetsDir(Assets());
        Prefs& prefs = world.prefs();
        prefs.SetInt(keys::kMode, keys.mode);
        prefs.SetInt(keys::kLevelToLoad, keys.stage);
        prefs.SetInt(keys::kGender, keys.gender);
        prefs.SetString(keys::kPlayerName, keys.name);
        // Empty sprites under the names the dialogue uses are enough, since the tests compare only
        // names.
        for (const char* portrait : {"Portraits/Pebble", "Portraits/Calcora"}) {
            world.resources().RegisterSprite(portrait, Sprite{});
        }

        World::BuildScope scope(world);
        GameObject* canvas = world.CreateObject("StoryCanvas");
        canvas->AddComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Canvas>()->sortingOrder = 10;

        overlay = UiObject("StoryboardParent", canvas);
        // Invisible but still there, so the button has a full-screen area to receive taps.
        overlay->GetComponent<Image>()->color = {0, 0, 0, 0};
        overlay->AddComponent<Button>();
        countdown = TextObject("ReadyGo", overlay);
        countdown->text = "READY";
        dialogueBox = UiObject("DialogueBox", overlay);
        dialogueBox->SetActive(false);
        speaker = TextObject("TextType", dialogueBox);
        line = TextObject("TextArea", dialogueBox);
        // The reference fills the array itself. Slot 0 is the left portrait and slot 1 the right
        // one.
        for (GameObject*& slot : portraits) {
            slot = UiObject("Portrait", overlay);
            slot->SetActive(false);
        }
        container = UiObject("Tutorial", overlay);
        // The story finds a page's texts by these child names, and so do the tests; the texts
        // start without content.
        for (int i = 0; i < 8; ++i) {
            GameObject* page = UiObject("Page" + std::to_string(i + 1), container);
            TextObject("Title", page);
            TextObject("Body", page);
            TextObject("Page", page);
            page->SetActive(false);
            pages.push_back(page);
        }
        darken = UiObject("Darken", canvas);
        darken->GetComponent<Image>()->color = {0, 0, 0, 1};

        timer = world.CreateObject("Timer")->AddComponent<TimerScript>();
        GameObject* camera = world.CreateObject("Main Camera");
        camera->AddComponent<Camera>();
        follow = camera->AddComponent<CameraFollow>();

        story = world.CreateObject("Storyboard")->AddComponent<StoryboardScript>();
        story->ReadyGo = countdown;
        story->cam = follow;
        story->StoryboardParent = overlay;
        story->DialogueBox = dialogueBox;
        story->CharPos = {portraits[0], portraits[1]};
        for (GameObject* page : pages) story->TutorialGo.push_back(page);
        story->Girl = girl;
        story->Boy = boy;
        // The picture shown when the stored gender is neither girl nor boy.
        story->Characters = {sceneSprite};
        story->TextArea = line;
        story->TextType = speaker;
        story->Darken = darken;
    }

    GameObject* UiObject(const std::string& name, GameObject* parent) {
        GameObject* o = world.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Stretch();
        o->AddComponent<Image>();
        return o;
    }
    Text* TextObject(const std::string& name, GameObject* parent) {
        GameObject* o = world.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Stretch();
        return o->AddComponent<Text>();
    }

    void Frame() { world.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    double Now() const { return world.time().time; }
    // A player's tap in the middle of the screen.
    void Tap() {
        world.input().Tap({640.0f, 360.0f});
        Frame();
    }
    // Takes two frames, one with the key down and one with it up, so that the next call counts as
    // a new press. Tests that measure from an Escape have to allow for the second frame.
    void PressEscape() {
        world.input().PressKey(Key::Escape);
        Frame();
        world.input().ReleaseKey(Key::Escape);
        Frame();
    }
    // Frames until the condition holds (at most a minute of game time); the game time then.
    template <class F>
    double RunUntil(F condition) {
        for (int i = 0; i < 64 * 60 && !condition(); ++i) Frame();
        EXPECT_TRUE(condition()) << "never happened";
        return Now();
    }
    // Returns as soon as the story takes taps; the first line may still be typing.
    void SkipToFirstLine() {
        RunUntil([&] { return story->WaitingForTap(); });
    }
    // Taps until the line on screen is complete and waiting for the next tap.
    void FinishLine() {
        // Taps only while a line is typing, because a tap on a finished line would move on to the
        // next one.
        if (story->bInDialogue) Tap();
    }
    // Taps until the dialogue's last line stands on screen in full.
    void TapThroughDialogue() {
        const int last = static_cast<int>(story->LevelStory.size()) - 1;
        for (int taps = 0; taps < 50 && (story->nDialogueIndex < last || story->bInDialogue);
             ++taps) {
            Tap();
        }
        ASSERT_EQ(story->nDialogueIndex, last);
        ASSERT_TRUE(story->WaitingForTap());
    }
    // Asks for activity in the whole hierarchy, so a page left active inside a hidden container
    // counts as not shown. Gives -1 when no page is visible.
    int ShownPage() const {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->activeInHierarchy()) return static_cast<int>(i);
        }
        return -1;
    }

    World world{QuietWorldOptions(1)};
    // Shared so that the script can hold the same sprites, which lets a test check for the very
    // object and not just its name.
    std::shared_ptr<Sprite> girl = std::make_shared<Sprite>(Sprite{"Portraits/Girl"});
    std::shared_ptr<Sprite> boy = std::make_shared<Sprite>(Sprite{"Portraits/Boy"});
    std::shared_ptr<Sprite> sceneSprite = std::make_shared<Sprite>(Sprite{"Portraits/Scene"});
    // Null until Build runs. The world owns these objects; the fixture only points at them.
    GameObject* overlay = nullptr;
    GameObject* dialogueBox = nullptr;
    GameObject* container = nullptr;
    GameObject* darken = nullptr;
    std::array<GameObject*, 2> portraits{};
    std::vector<GameObject*> pages;
    Text* countdown = nullptr;
    Text* speaker = nullptr;
    Text* line = nullptr;
    TimerScript* timer = nullptr;
    CameraFollow* follow = nullptr;
    StoryboardScript* story = nullptr;
};

// The parameter is the stored mode, 2 or 3.
class CountDownModeTest : public StoryboardTest, public ::testing::WithParamInterface<int> {};

// The count-down alone, as the arena and time attack start: a step every 0.75 s from the
// scene start, and the timer 0.75 s after "G0!".
TEST_P(CountDownModeTest, TheOtherModesCountDownAtOnceAndStartTheTimer) {
    // Stage 3 has a dialogue in story mode, so setting it here shows that these modes ignore the
    // stage.
    Build({.mode = GetParam(), .stage = 3});
    Frame();
    const double start = Now();  // the scene started, and with it the count-down
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(darken->activeSelf());
    EXPECT_FALSE(dialogueBox->activeSelf());
    EXPECT_EQ(countdown->text, "");

    double previous = start;
    for (const char* step : {"3", "2", "1", "G0!"}) {
        const double at = RunUntil([&] { return countdown->text == step; });
        // 0.75 s is exactly 48 frames of 1/64 s, so almost no tolerance is needed.
        EXPECT_NEAR(at - previous, 0.75, 1e-9) << step;
        EXPECT_FALSE(timer->bIsTimerStarted) << step;
        previous = at;
    }
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    // Four steps of 0.75 s reach "G0!" at 3.0 s, and one more wait makes 3.75 s.
    EXPECT_NEAR(started - start, 3.75, 1e-9);
    // The timer keeps the game time at which the round began, not a count from zero.
    EXPECT_FLOAT_EQ(timer->fStartTime, static_cast<float>(started));
    EXPECT_TRUE(follow->zoomIn);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(story->RoundStarted());
}

INSTANTIATE_TEST_SUITE_P(ArenaAndTimeAttack, CountDownModeTest, ::testing::Values(2, 3));

TEST_F(StoryboardTest, AStoryStageFadesInThenTypesItsFirstLine) {
    Build({.mode = 1, .stage = 1});
    Frame();
    const double start = Now();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(countdown->text, "") << "a stage with a dialogue clears the count-down text";

    // 0.5 s of black, then the black screen clears by 0.01 a frame.
    Frames(31);
    EXPECT_FLOAT_EQ(darken->GetComponent<Image>()->color.a, 1.0f);
    const double cleared = RunUntil([&] { return !darken->activeSelf(); });
    // Adding 0.5 rounds to the nearest whole frame. From 1.0 down to 0.05 takes 95 steps of 0.01;
    // the limits leave room for float rounding and for the frame on which the fade starts.
    const int fadeFrames = static_cast<int>((cleared - start - 0.5) * 64 + 0.5);
    EXPECT_GE(fadeFrames, 94);
    EXPECT_LE(fadeFrames, 97);
    // The screen is switched off while slightly dark, not at zero.
    EXPECT_LE(darken->GetComponent<Image>()->color.a, 0.05f);

    // The dialogue comes up on the frame after, not the count-down.
    Frame();
    EXPECT_TRUE(dialogueBox->activeSelf());
    EXPECT_EQ(speaker->text, "[Level 2]");
    EXPECT_EQ(line->text, "");
    const double typing = Now();
    const std::string expected = "You receive a paper medal. Now for the next challenge!";
    RunUntil([&] { return !line->text.empty(); });
    // Typing begins only after a pause of half a second.
    EXPECT_GE(Now() - typing, 0.5);
    // One letter a physics step (0.02 s).
    const double firstLetter = Now();
    RunUntil([&] { return line->text == expected; });
    // The line has 54 letters, so 53 steps lie between the first and the last: 1.06 s. Letters
    // come on physics steps but are seen on frames, hence the tolerance of about two frames.
    EXPECT_NEAR(Now() - firstLetter, (expected.size() - 1) * 0.02, 0.03);
    EXPECT_FALSE(story->bInDialogue);
    EXPECT_EQ(countdown->text, "");
    EXPECT_FALSE(timer->bIsTimerStarted);
    Frames(64 * 5);
    EXPECT_TRUE(dialogueBox->activeSelf()) << "a line waits for a tap";
}

TEST_F(StoryboardTest, TapsStepThroughTheLinesWithNameAndPortraitsThenCountDown) {
    Build({.mode = 1, .stage = 2, .gender = 1, .name = "Zoë"});
    Frame();
    SkipToFirstLine();
    EXPECT_EQ(speaker->text, "[Level 3]");

    // A tap while typing shows the whole line at once; the next tap moves on.
    Frames(40);
    ASSERT_TRUE(story->bInDialogue);
    Tap();
    EXPECT_EQ(line->text, "You receive a wooden medal. Now for the next challenge!");
    EXPECT_FALSE(story->bInDialogue);

    Tap();
    EXPECT_EQ(speaker->text, "[Pebble]");
    Image* right = portraits[1]->GetComponent<Image>();
    EXPECT_TRUE(portraits[1]->activeSelf());
    ASSERT_NE(right->sprite, nullptr);
    EXPECT_EQ(right->sprite->name, "Portraits/Pebble");
    // The portrait fades in over 12 frames, the first being the frame of the tap.
    EXPECT_FLOAT_EQ(right->color.a, 0.08f);
    // The alpha grows by 0.08 a frame: 0.88 after eleven frames, 0.96 after the twelfth.
    Frames(10);
    EXPECT_LT(right->color.a, 0.95f);
    Frame();
    EXPECT_GE(right->color.a, 0.95f);

    FinishLine();
    Tap();
    EXPECT_EQ(speaker->text, "[Zoë]") << "the player speaks under the player's name";
    // LevelCharacter runs parallel to the lines: entry 2 belongs to the player's line on screen,
    // entry 1 to Pebble's line before it.
    EXPECT_EQ(story->LevelCharacter[2], "1000");
    EXPECT_EQ(story->LevelCharacter[1], "0000");
    Image* left = portraits[0]->GetComponent<Image>();
    // Compares the pointers, so it has to be the sprite given as Boy.
    EXPECT_EQ(left->sprite, boy) << "GENDER 1 is the boy";
    // A name is typed a whole letter at a time.
    while (story->bInDialogue) {
        EXPECT_FALSE(speaker->text.empty());
        const std::string shown = line->text;
        if (!shown.empty()) {
            EXPECT_NE(static_cast<unsigned char>(shown.back()) & 0xC0, 0x80);
        }
        Frame();
    }
    EXPECT_EQ(line->text, "Got it. One step at a time!");

    // After the last line a tap starts the count-down; the stage offers no tutorial.
    Tap();
    EXPECT_FALSE(dialogueBox->activeSelf());
    EXPECT_FALSE(portraits[0]->activeSelf());
    EXPECT_FALSE(portraits[1]->activeSelf());
    EXPECT_EQ(ShownPage(), -1);
    const double countdownStart = Now();
    Tap();  // taps during the count-down change nothing
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    // The start was read after the frame that handled the tap, so one frame of difference is
    // allowed.
    EXPECT_NEAR(started - countdownStart, 3.75, kFrame);
    EXPECT_EQ(countdown->text, "G0!");
}

TEST_F(StoryboardTest, TheFirstStageOpensItsEightTutorialPagesBeforeTheCountDown) {
    Build({.mode = 1, .stage = 0, .name = "Ana"});
    Frame();
    SkipToFirstLine();
    FinishLine();
    // The player's name is also put into the spoken text, not only into the speaker label.
    EXPECT_EQ(line->text, "Oh! A visitor! Hello, Ana. I'm Pebble, one of the rock people.");
    TapThroughDialogue();
    EXPECT_EQ(line->text, "Welcome to Calcora. Tap anywhere to see the tutorial.");
    // The last line is complete, but the tutorial waits for one more tap.
    ASSERT_EQ(ShownPage(), -1);

    // Each tap opens the next page and hides the one before it: the first shows page 0, labelled
    // "1 / 8", the eighth page 7, labelled "8 / 8".
    for (int page = 0; page < 8; ++page) {
        Tap();
        SCOPED_TRACE(page);
        EXPECT_EQ(ShownPage(), page);
        EXPECT_FALSE(dialogueBox->activeSelf());
        EXPECT_FALSE(
            pages[static_cast<size_t>(page)]->Find("Title")->GetComponent<Text>()->text.empty());
        EXPECT_EQ(pages[static_cast<size_t>(page)]->Find("Page")->GetComponent<Text>()->text,
                  std::to_string(page + 1) + " / 8");
        EXPECT_FALSE(timer->bIsTimerStarted);
    }
    EXPECT_EQ(pages[0]->Find("Title")->GetComponent<Text>()->text, "Walk the board");

    Tap();  // the ninth ends the tutorial
    EXPECT_EQ(ShownPage(), -1);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(story->CountingDown());
    const double countdownStart = Now();
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    EXPECT_NEAR(started - countdownStart, 3.75, kFrame);

    // Calls the step directly, as a late tap might, to show that a finished tutorial does not open
    // again.
    story->Tutorial();  // after the end: nothing
    EXPECT_EQ(ShownPage(), -1);
}

// A stored stage number and whether a dialogue belongs to it.
struct StageCase {
    int stage;
    bool hasDialogue;
};

class StageDialogueTest : public StoryboardTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageDialogueTest, TheStageNumberChoosesTheDialogue) {
    const StageCase& c = GetParam();
    // No frame is run before the checks: the dialogue is chosen while the scene is built.
    Build({.mode = 1, .stage = c.stage});
    if (!c.hasDialogue) {
        EXPECT_TRUE(story->LevelStory.empty());
        EXPECT_EQ(countdown->text, "READY") << "no dialogue: the scene's text stays";
        // The story goes from the fade straight into the count-down.
        Frame();
        const double start = Now();
        const double started = RunUntil([&] { return timer->bIsTimerStarted; });
        EXPECT_FALSE(dialogueBox->activeSelf());
        // 0.5 s of black, about 95 frames of fade and 3.75 s of count-down make roughly 5.75 s.
        // The limits lie two frames to either side of 96.
        EXPECT_GT(started - start, 0.5 + 3.75 + 94 * kFrame);
        EXPECT_LT(started - start, 0.5 + 3.75 + 98 * kFrame);
        return;
    }
    ASSERT_FALSE(story->LevelStory.empty());
    EXPECT_EQ(countdown->text, "");
    // A stage below zero is treated as the first: -1 and 0 both give "Level 1", while 7 gives
    // "Level 8".
    const std::string medal = std::string("Level ") + std::to_string(std::max(c.stage, 0) + 1);
    EXPECT_NE(std::find(story->LevelSpeaker.begin(), story->LevelSpeaker.end(), medal),
              story->LevelSpeaker.end());
    // Speakers, portrait codes and texts are read by one shared index, so the three lists must
    // have the same length.
    EXPECT_EQ(story->LevelSpeaker.size(), story->LevelStory.size());
    EXPECT_EQ(story->LevelCharacter.size(), story->LevelStory.size());
}

// Covers a value below the range, the first, a middle and the last stage with a dialogue, and 8,
// the first one past them.
INSTANTIATE_TEST_SUITE_P(Stages, StageDialogueTest,
                         ::testing::Values(StageCase{-1, true}, StageCase{0, true},
                                           StageCase{4, true}, StageCase{7, true},
                                           StageCase{8, false}));

// A stored gender and the name of the portrait it should bring up.
struct GenderCase {
    int gender;
    const char* portrait;
};

class PlayerPortraitTest : public StoryboardTest,
                           public ::testing::WithParamInterface<GenderCase> {};

TEST_P(PlayerPortraitTest, ThePlayersPortraitFollowsTheCharacter) {
    Build({.mode = 1, .stage = 2, .gender = GetParam().gender});
    Frame();
    SkipToFirstLine();
    // Stage 2 ends with a line the player speaks, so stopping at the last line leaves the player's
    // portrait on screen.
    TapThroughDialogue();
    ASSERT_EQ(story->LevelCharacter[static_cast<size_t>(story->nDialogueIndex)], "1000");
    const Image* left = portraits[0]->GetComponent<Image>();
    ASSERT_NE(left->sprite, nullptr);
    EXPECT_EQ(left->sprite->name, GetParam().portrait);
}

INSTANTIATE_TEST_SUITE_P(Genders, PlayerPortraitTest,
                         ::testing::Values(GenderCase{0, "Portraits/Girl"},
                                           GenderCase{1, "Portraits/Boy"},
                                           GenderCase{2, "Portraits/Scene"}));

TEST_F(StoryboardTest, EscapeOnceDoesNothingTwiceSkipsToTheCountDownThriceRestartsIt) {
    Build({.mode = 1, .stage = 3});
    Frame();
    SkipToFirstLine();

    PressEscape();
    // The first press only raises this flag; the dialogue stays until the second.
    EXPECT_TRUE(story->bWantToQuit);
    EXPECT_TRUE(dialogueBox->activeSelf());
    EXPECT_FALSE(story->CountingDown());

    PressEscape();
    EXPECT_TRUE(story->CountingDown());
    EXPECT_FALSE(dialogueBox->activeSelf());
    // Skipping moves the index to the last line, as if the dialogue had been read to its end.
    EXPECT_EQ(story->nDialogueIndex, static_cast<int>(story->LevelStory.size()) - 1);
    // Waits until "3" has gone, so that seeing "3" again below can only come from a fresh
    // count-down.
    RunUntil([&] { return countdown->text == "2"; });

    // Again during the count-down: it starts over.
    PressEscape();
    // The restart happens in the first of PressEscape's two frames, one frame before the present
    // time.
    const double restart = Now() - kFrame;
    const double three = RunUntil([&] { return countdown->text == "3"; });
    EXPECT_NEAR(three - restart, 0.75, kFrame);
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    EXPECT_NEAR(started - restart, 3.75, kFrame);
}

TEST_F(StoryboardTest, EscapeDuringTheFadeSkipsTheDialogue) {
    Build({.mode = 1, .stage = 5});
    // 20 frames are 0.31 s, so the screen is still fully black and the fade has not begun.
    Frames(20);
    PressEscape();
    PressEscape();
    EXPECT_FALSE(darken->activeSelf());
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    EXPECT_FALSE(dialogueBox->activeSelf());
    // The 20 frames, two Escapes of two frames each, the count-down and one spare frame: about
    // 4.14 s. Waiting out the fade would take more than 5.7 s.
    EXPECT_LT(started, 20 * kFrame + 4 * kFrame + 3.75 + kFrame);
}

TEST_F(StoryboardTest, EscapeWhileTheTutorialIsOpenClosesIt) {
    Build({.mode = 1, .stage = 0});
    Frame();
    SkipToFirstLine();
    TapThroughDialogue();
    // The first tap leaves the last line and opens page 0, the second turns to page 1.
    Tap();
    Tap();
    ASSERT_EQ(ShownPage(), 1);

    PressEscape();
    PressEscape();

    EXPECT_EQ(ShownPage(), -1);
    EXPECT_FALSE(container->activeSelf());
    RunUntil([&] { return timer->bIsTimerStarted; });
    Tap();
    EXPECT_EQ(ShownPage(), -1) << "a tap in the round does not reopen the tutorial";
}

// Escape in a running round belongs to the round: restarting the count-down would also move
// the timer's start and so inflate the time bonus.
TEST_F(StoryboardTest, OnceTheRoundRunsEscapeNoLongerRestartsTheCountDown) {
    Build({.mode = 2});
    Frame();
    RunUntil([&] { return timer->bIsTimerStarted; });
    const float startTime = timer->fStartTime;

    for (int i = 0; i < 3; ++i) PressEscape();
    // Five seconds are longer than a whole count-down, so one that had been restarted would have
    // moved the start time by now.
    Frames(64 * 5);

    EXPECT_FLOAT_EQ(timer->fStartTime, startTime);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(story->CountingDown());
}

TEST_F(StoryboardTest, SkipAllDuringTheCountDownRestartsIt) {
    Build({.mode = 3});
    Frame();
    RunUntil([&] { return countdown->text == "1"; });
    story->SkipAll();
    // SkipAll was called directly and no frame has passed since, so the restart is at the present
    // time, without the correction a key press needs.
    const double restart = Now();
    const double started = RunUntil([&] { return timer->bIsTimerStarted; });
    EXPECT_NEAR(started - restart, 3.75, kFrame);
}

TEST_F(StoryboardTest, AnotherModeLeavesTheOverlayAsTheSceneHasItAndNeverStartsTheTimer) {
    // Stage 8 has no dialogue to wait on: in story mode the timer would start by itself after
    // about 5.8 s. The six seconds below therefore show that it is the mode which holds everything
    // back.
    Build({.mode = 0, .stage = 8});
    const bool shown = overlay->activeSelf();
    Frames(64 * 6);
    PressEscape();
    PressEscape();
    Tap();
    Frames(64 * 6);
    EXPECT_EQ(overlay->activeSelf(), shown);
    EXPECT_EQ(countdown->text, "READY");
    EXPECT_FALSE(timer->bIsTimerStarted);
}

TEST_F(StoryboardTest, TheEndingsPlayTheirDialogueOnTheOverlay) {
    Build({.mode = 1, .stage = 7, .name = "Ana"});
    Frame();
    RunUntil([&] { return story->WaitingForTap(); });
    // The second press skips the dialogue and the third restarts the count-down. The ending is
    // then played from a running round, with the overlay put away.
    for (int i = 0; i < 3; ++i) PressEscape();
    RunUntil([&] { return timer->bIsTimerStarted; });

    // Has to bring the overlay back, since the end of the count-down hid it.
    story->StartEndDialogue();
    Frame();
    EXPECT_TRUE(overlay->activeSelf());
    FinishLine();
    EXPECT_EQ(line->text, "Good Job, you have completed Calcora!");

    // Choice2 comes first and SelectedAnswer2 after it; the lines that follow are those of the
    // "Choice2" dialogue, starting with the player's.
    story->Choice2();
    story->SelectedAnswer2();
    Frame();
    FinishLine();
    EXPECT_EQ(speaker->text, "[Ana]");
    EXPECT_EQ(line->text, "I want you to send me home.");
    // Leaves the finished line; FinishLine then completes the one that has begun to type.
    Tap();
    FinishLine();
    EXPECT_EQ(speaker->text, "[Calcora]");
    EXPECT_EQ(portraits[1]->GetComponent<Image>()->sprite->name, "Portraits/Calcora");
}

}  // namespace
}  // namespace calcora
