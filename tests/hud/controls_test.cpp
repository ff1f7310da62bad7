// The HUD's controls, driven by taps on their screen rectangles as a player would press them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "hud/hud_round.h"
#include "menus/game_clips.h"
#include "platform/ui/canvas.h"

namespace calcora {
namespace {

using hud_test::HudRound;
using hud_test::RoundParts;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from x =
// 0 to 10 and one starting at x = 10 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Equality is allowed here, so a rectangle flush with the edge of the outer one still counts as
// inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(HudLayout, ControlsLieOnScreenApartAndTheTextsAreWhereTheRoundLooksForThem) {
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "GameScene2" : "GameScene");
        HudRound round;
        round.Load(arena ? "GameScene2" : "GameScene");
        // Rectangles are compared in pixels of a 1280 by 720 screen with y growing downwards,
        // which is why the top corner means a small y further down.
        const Rect screen{0, 0, 1280, 720};

        std::vector<std::string> controls = {"PauseButton", "HelpButton", "PickDropButton",
                                             "QuestionChip"};
        // The second drop button belongs to the arena scene, so it joins the list there alone;
        // looking it up in the story scene would ask for an object that need not exist.
        if (arena) controls.push_back("DropButton");
        for (size_t i = 0; i < controls.size(); ++i) {
            const Rect a = round.ScreenRectOf(controls[i]);
            EXPECT_TRUE(Inside(a, screen)) << controls[i];
            EXPECT_GE(a.width, 80.0f) << controls[i] << " is too small for a finger";
            // Starting at i + 1 compares each pair once and keeps a control from being tested
            // against itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(Overlap(a, round.ScreenRectOf(controls[j])))
                    << controls[i] << " and " << controls[j];
            }
        }
        // Nor do the controls cover what the player reads.
        for (const char* shown : {"TimerPill", "ScorePill", "BestLine", "AnswerBar", "PlacePill"}) {
            const Rect r = round.ScreenRectOf(shown);
            EXPECT_TRUE(Inside(r, screen)) << shown;
            for (const std::string& control : controls) {
                EXPECT_FALSE(Overlap(r, round.ScreenRectOf(control)))
                    << shown << " and " << control;
            }
        }
        // The pick/drop button sits under the right thumb; pause in the top right corner.
        EXPECT_GT(round.ScreenRectOf("PickDropButton").x, 900.0f);
        EXPECT_GT(round.ScreenRectOf("PickDropButton").y, 400.0f);
        EXPECT_GT(round.ScreenRectOf("PauseButton").x, 1100.0f);
        EXPECT_LT(round.ScreenRectOf("PauseButton").y, 120.0f);

        // The round code finds these texts by tag. If another object carried the tag, the time or
        // score would be written somewhere else, so the tagged object must hold the very Text the
        // HUD built.
        GameObject* time = round.world.FindWithTag("TimeLeft");
        GameObject* score = round.world.FindWithTag("Score");
        ASSERT_NE(time, nullptr);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(time->GetComponent<Text>(), round.content.timeLeft);
        EXPECT_EQ(score->GetComponent<Text>(), round.content.score);
        // Both texts have to end inside the top left area of 400 by 240 pixels.
        for (const GameObject* o : {time, score}) {
            const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_LT(r.x + r.width, 400.0f) << o->name();
            EXPECT_LT(r.y + r.height, 240.0f) << o->name();
        }

        const Text& question = *round.content.question;
        // Best fit may shrink a long question, so the lower limit is checked along with the font
        // size; otherwise the text could become too small to read.
        EXPECT_GE(question.fontSize, 30);
        EXPECT_TRUE(question.bestFit);
        EXPECT_GE(question.minSize, 30);
        // The second number and the operator have their own slots in the arena. In the story scene
        // there is one answer, and these pointers stay null.
        EXPECT_EQ(round.content.answer2 != nullptr, arena);
        EXPECT_EQ(round.content.symbol != nullptr, arena);

        const HUDButtonScript& hud = round.hud();
        // The script works through these references. One that was left unset converts to false, so
        // a panel that was built but not wired up is caught here.
        for (const Ref<GameObject>* field :
             {&hud.goQuestion, &hud.Darken, &hud.goSpawnText, &hud.CorrectPanel, &hud.WrongPanel,
              &hud.NextPanel, &hud.HelpGO, &hud.RewardGO, &hud.RewardGO2, &hud.StageClearParentGO,
              &hud.StageClearGO, &hud.StageFailedParentGO, &hud.StageFailedGO, &hud.goMedal2,
              &hud.ClearEndlessParentGO, &hud.ClearEndlessGO}) {
            EXPECT_TRUE(static_cast<bool>(*field));
        }
        EXPECT_EQ(hud.goMedal2->children().size(), 8u);
        EXPECT_NE(round.content.nextButton, nullptr);
        // The shown question panel hangs below its bar, clear of everything at the top.
        round.hud().DisplayQnsScreenAlways();
        // This way of showing the panel has no auto-hide, so it is still up when measured. The
        // second lets the movement finish, as a rectangle read halfway would say nothing about the
        // final place.
        round.Seconds(1.0f);
        const Rect panel = round.ScreenRectOf("QuestionPanel");
        EXPECT_TRUE(Inside(panel, screen));
        for (const char* other :
             {"QuestionChip", "PauseButton", "HelpButton", "TimerPill", "ScorePill", "BestLine"}) {
            EXPECT_FALSE(Overlap(panel, round.ScreenRectOf(other))) << other;
        }
        // The panel is closed again before the check of the overlays, so that they are looked at
        // in the state of normal play.
        round.hud().TapClose();
        round.Seconds(1.0f);
        // Nothing of the overlays is up while the round plays.
        for (const char* overlay : {"Darken", "Help", "CorrectPanel", "WrongPanel", "NextPanel",
                                    "StageClear", "StageFailed", "ClearEndless", "SpawnText"}) {
            EXPECT_FALSE(round.Shown(overlay)) << overlay;
        }
    }
}

// With taps on cubes the on-screen stick would only cover the board.
TEST(HudLayout, TheStickShowsOnlyForTheJoystickSchemeAndCoversNothing) {
    for (const int joypad : {0, 1}) {
        for (const bool arena : {false, true}) {
            SCOPED_TRACE(std::string(arena ? "GameScene2" : "GameScene") + " Joypad " +
                         std::to_string(joypad));
            HudRound round;
            // Written before Load, because the scene decides at its start whether to show the
            // stick.
            round.world.prefs().SetInt(keys::kJoypad, joypad);
            round.Load(arena ? "GameScene2" : "GameScene");
            // The second argument lets the search find inactive objects too. With Joypad 0 the
            // stick is in the scene but switched off, and a plain search could miss it.
            GameObject* stick = round.world.Find("Joystick", true);
            ASSERT_NE(stick, nullptr);
            EXPECT_EQ(stick->activeInHierarchy(), joypad == 1);
            // Checked for both schemes, since the hidden stick keeps its rectangle.
            const Rect r = round.ScreenRectOf("Joystick");
            EXPECT_TRUE(Inside(r, {0, 0, 1280, 720}));
            std::vector<std::string> others = {"PauseButton",  "HelpButton", "PickDropButton",
                                               "QuestionChip", "TimerPill",  "ScorePill",
                                               "BestLine",     "AnswerBar"};
            if (arena) others.push_back("DropButton");
            for (const std::string& other : others) {
                EXPECT_FALSE(Overlap(r, round.ScreenRectOf(other))) << other;
            }
        }
    }
}

TEST(HudPause, PauseStopsGameTimeBehindADimmerAndResumeBringsItBack) {
    HudRound round;
    round.Load("GameScene");
    round.timer().SetTimer(1.0f);
    round.timer().StartTimer();

    round.Tap("PauseButton");
    EXPECT_EQ(round.world.time().timeScale, 0.0f);
    EXPECT_TRUE(round.hud().IsPaused);
    EXPECT_TRUE(round.Shown("Darken"));
    // Read after the pause has taken effect. The three seconds that follow must not change it by
    // even a fraction, hence the exact comparison.
    const float left = round.timer().fLevelStartTime;
    round.Seconds(3.0f);
    EXPECT_EQ(round.timer().fLevelStartTime, left);

    // While paused the dimmer takes every tap: the pick/drop button under it is out of reach.
    round.world.audio().ClearPlayed();
    round.Tap("PickDropButton");
    // The press would play one sound or the other depending on whether something is carried, so
    // the sum covers both.
    EXPECT_EQ(round.Played(clips::kPickUp) + round.Played(clips::kDrop), 0);
    EXPECT_TRUE(round.world.time().timeScale == 0.0f);

    // The resume button has to lie above the dimmer, or the dimmer would swallow this tap as it
    // did the last one and the game could not be resumed.
    round.Tap("ResumeButton");
    EXPECT_EQ(round.world.time().timeScale, 1.0f);
    EXPECT_FALSE(round.hud().IsPaused);
    EXPECT_FALSE(round.Shown("Darken"));
    round.Seconds(1.0f);
    // Shows that the clock really runs again and not just that the time scale was put back.
    EXPECT_LT(round.timer().fLevelStartTime, left);
}

TEST(HudHelp, TheHelpButtonOpensTheHelpAndItsButtonClosesIt) {
    for (const bool arena : {false, true}) {
        HudRound round;
        round.Load(arena ? "GameScene2" : "GameScene");
        round.Tap("HelpButton");
        EXPECT_TRUE(round.Shown("Help"));
        // Each scene has its own help: the arena's text speaks of an operator, the story's of PICK
        // UP. Finding the right word shows that the scene got its own text.
        EXPECT_NE(round.TextOf("HelpText").find(arena ? "operator" : "PICK UP"), std::string::npos);
        round.Tap("HelpClose");
        EXPECT_FALSE(round.Shown("Help"));
    }
}

// The question panel's place and size on screen, against where it stands when shown.
struct PanelState {
    Rect rect;
    float scale;
};

PanelState PanelOf(const HudRound& round) {
    const GameObject& panel = round.Object("QuestionPanel");
    // Only x is read, as the panel is taken to shrink evenly in both directions.
    return {panel.GetComponent<RectTransform>()->ScreenRect(), panel.transform().localScale().x};
}

TEST(HudQuestionPanel, HidesAtStartComesBackOnTheChipAndGoesAgainAfterFiveSeconds) {
    HudRound round;
    round.Load("GameScene");
    const glm::vec3 home = round.hud().DefaultPosition;
    // The place to which the panel returns when it is shown. The check after the tap compares the
    // panel's y with it.
    EXPECT_EQ(home, glm::vec3(0.0f, 188.0f, 0.0f));
    // The flag turns false as soon as hiding begins, while the panel itself still needs time to
    // shrink. The scale is therefore checked a second later.
    EXPECT_FALSE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_FALSE(round.hud().bToggleQnsVisiblity);
    // The scale does not reach exactly 0, so a small bound is used. The shrunken panel is nearly a
    // point, and its centre is enough to tell where it went.
    EXPECT_LT(PanelOf(round).scale, 0.01f);
    // It has shrunk into the chip, which repeats the question.
    EXPECT_TRUE(round.ScreenRectOf("QuestionChip").Contains(PanelOf(round).rect.center()));
    // The chip takes over the question's text during a frame, so one has to run before the echo is
    // read.
    round.content.question->text = "3 + 4 = ?";
    round.Frame();
    EXPECT_EQ(round.TextOf("QuestionEcho"), "3 + 4 = ?");

    round.Tap("QuestionChip");
    EXPECT_TRUE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_GT(PanelOf(round).scale, 0.98f);
    EXPECT_NEAR(round.Object("QuestionPanel").GetComponent<RectTransform>()->anchoredPosition.y,
                home.y, 1.0f);
    // One second has passed since the tap, so this makes 4.5 and the panel is still up. The next
    // second makes 5.5 and it is gone, which puts the limit of five seconds between the two
    // checks.
    round.Seconds(3.5f);
    EXPECT_TRUE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_FALSE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_LT(PanelOf(round).scale, 0.01f);
}

TEST(HudQuestionPanel, TheBarFadesWhileThePanelIsUpAndReturnsAsItShrinks) {
    HudRound round;
    round.Load("GameScene");
    round.Seconds(1.0f);
    const GameObject& chip = round.Object("QuestionChip");
    // The chip and the panel carry the same question, so their visibility runs in opposite
    // directions: the chip is opaque while the panel is small, nearly clear while it is up, and
    // opaque again after closing.
    EXPECT_NEAR(CanvasGroup::AlphaOf(chip), 1.0f, 0.01f);
    round.Tap("QuestionChip");
    round.Seconds(1.0f);
    EXPECT_LT(CanvasGroup::AlphaOf(chip), 0.02f) << "the question shows twice";
    round.hud().TapClose();
    round.Seconds(1.0f);
    EXPECT_NEAR(CanvasGroup::AlphaOf(chip), 1.0f, 0.01f);
}

TEST(HudQuestionPanel, AfterAnAnswerThePanelStaysUntilItIsTappedAway) {
    HudRound round;
    round.Load("GameScene");
    round.hud().DisplayQnsScreenAlways();
    // Twice the auto-hide time, so a panel that still had its clock running would be gone by now.
    round.Seconds(10.0f);
    EXPECT_TRUE(round.hud().bIsQnsShown);
    EXPECT_GT(PanelOf(round).scale, 0.98f);
    // The tap lands on the panel itself, which acts as its own close button.
    round.Tap("QuestionPanel");
    EXPECT_FALSE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_LT(PanelOf(round).scale, 0.01f);
}

TEST(HudQuestionPanel, TheAutoHideClockStandsStillWhilePaused) {
    HudRound round;
    round.Load("GameScene");
    round.Tap("QuestionChip");
    round.Seconds(1.0f);
    round.Tap("PauseButton");
    // One second ran before the pause and 3.5 follow it, 4.5 in all, so the panel is still up; one
    // more makes 5.5. If the ten paused seconds counted, it would have closed during the pause.
    round.Seconds(10.0f);
    EXPECT_TRUE(round.hud().bIsQnsShown);
    round.Tap("ResumeButton");
    round.Seconds(3.5f);
    EXPECT_TRUE(round.hud().bIsQnsShown);
    round.Seconds(1.0f);
    EXPECT_FALSE(round.hud().bIsQnsShown);
}

TEST(HudQuestionPanel, ASkippedQuestionComesUpAndGoesByItselfOnlyWithThreeQueued) {
    struct Case {
        int queued;
        bool comesUp;
    };
    for (const Case c : {Case{3, true}, Case{7, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.queued);
        HudRound round;
        round.Load("GameScene");
        // Just the length of the queue matters to this test, so it is filled with copies of the
        // same entry.
        round.questions().QuestionQueue.assign(static_cast<size_t>(c.queued), 1);
        round.hud().NewQuestion();
        EXPECT_EQ(round.hud().bIsQnsShown, c.comesUp);
        // With three or more queued the panel is up at 4.5 seconds and gone at 5.5, the same
        // five-second limit as after a tap on the chip. With two or none it does not come up at
        // all.
        round.Seconds(4.5f);
        EXPECT_EQ(round.hud().bIsQnsShown, c.comesUp);
        round.Seconds(1.0f);
        EXPECT_FALSE(round.hud().bIsQnsShown);
    }
}

TEST(HudQuestionPanel, ToggleVisibilityShowsAndHidesThePanelWithoutMovingIt) {
    HudRound round;
    round.Load("GameScene");
    round.hud().ToggleVisibilityQuestion();
    // The object itself is switched off instead of being shrunk into the chip, so the change is
    // visible at once and no time has to pass.
    EXPECT_FALSE(round.Shown("QuestionPanel"));
    round.hud().ToggleVisibilityQuestion();
    EXPECT_TRUE(round.Shown("QuestionPanel"));
}

// A cube standing under the player, as the player control's arrival leaves it.
CubeNode& CubeUnderPlayer(HudRound& round, const std::string& number) {
    GameObject* cube = round.world.CreateObject("Cube " + number);
    cube->SetTag("Ground");
    auto* node = cube->AddComponent<CubeNode>();
    node->type = BlockType::normal;
    node->nNumber = number;
    // A picked cube shows a question mark in nNumber, so its real number needs a second place from
    // which it can be put back.
    node->backupNumber = number;
    node->bIsUsable = true;
    // Set directly instead of walking the player there. A second call makes another cube and moves
    // the player onto it, while the earlier cube stays in the world. The frame afterwards lets the
    // HUD take note of the new cube.
    round.player().goCurrentBlock = cube;
    round.Frame();
    return *node;
}

TEST(HudPickDrop, InTheStorySceneAPickUpIsAnAnswer) {
    struct Case {
        const char* expected;
        int scoreBefore;
        int scoreAfter;
    };
    // The cube shows 12 in both rows. When 12 is expected the score goes from 0 to 100; when 13 is
    // expected the same pick is wrong and takes 300 down to 200.
    for (const Case c : {Case{"12", 0, 100}, Case{"13", 300, 200}}) {
        SCOPED_TRACE(c.expected);
        HudRound round;
        round.Load("GameScene");
        CubeUnderPlayer(round, "12");
        round.answers().fCurrentQuestionAnswer = c.expected;
        round.points().SetScore(c.scoreBefore);

        round.Tap("PickDropButton");
        EXPECT_EQ(round.Played(clips::kPickUp), 1);
        EXPECT_TRUE(round.world.log().Contains("Answer : 12"));
        EXPECT_EQ(round.points().GetScore(), c.scoreAfter);
    }
}

TEST(HudPickDrop, PressingWhileWalkingDoesNothing) {
    for (const char* scene : {"GameScene", "GameScene2"}) {
        SCOPED_TRACE(scene);
        HudRound round;
        round.Load(scene);
        CubeNode& cube = CubeUnderPlayer(round, "12");
        round.answers().fCurrentQuestionAnswer = "12";
        // The flag is tried both ways, because a press while carrying would drop and a press with
        // free hands would pick up. Neither may happen during a walk.
        round.hud().bIsPicked = true;
        round.player().bIsMoving = true;  // the tap is handled before this frame's step
        round.Tap("PickDropButton");
        EXPECT_TRUE(round.hud().bIsPicked);
        round.hud().bIsPicked = false;
        // The tap before ran at least one frame, and the player's step in it may have ended the
        // walk, so the flag is set again.
        round.player().bIsMoving = true;
        round.Tap("PickDropButton");
        EXPECT_EQ(round.Played(clips::kPickUp) + round.Played(clips::kDrop), 0);
        // A pick would have turned the number into a question mark, and in the story scene it
        // would also have counted as an answer and changed the score.
        EXPECT_EQ(cube.nNumber, "12");
        EXPECT_EQ(round.points().GetScore(), 0);
    }
}

TEST(HudPickDrop, WhileCarryingThePressDrops) {
    for (const char* scene : {"GameScene", "GameScene2"}) {
        SCOPED_TRACE(scene);
        HudRound round;
        round.Load(scene);
        CubeUnderPlayer(round, "12");
        // Puts the HUD into its carrying state without a real pick, so the following tap goes down
        // the drop path in both scenes and no pick-up sound is played beforehand.
        round.hud().ResetToDrop();
        round.Tap("PickDropButton");
        EXPECT_FALSE(round.hud().bIsPicked);
        EXPECT_EQ(round.Played(clips::kDrop), 1);
        EXPECT_EQ(round.Played(clips::kPickUp), 0);
    }
}

TEST(HudPickDrop, InTheArenaAPressOnACarriedCubePutsItBackIntoItsSlot) {
    struct Case {
        const char* name;
        std::vector<std::string> picked;  // in order; the player stands on the last one
        const char* slot;
        std::string lineWhilePicked;
        std::string lineAfter;
    };
    // The slot filled depends on the cube and on what is already held. For the second number, 3
    // goes to Answer and 9 to Answer2, giving 3 _ 9 = 12. The press on the 9 then empties Answer2
    // alone and leaves 3 _ ____ = 12.
    const std::vector<Case> cases = {
        {"first number", {"7"}, "Answer", "7 _ ____ = 12", "____ _ ____ = 12"},
        {"operator", {"+"}, "SymbolAnswer", "____ + ____ = 12", "____ _ ____ = 12"},
        {"second number", {"3", "9"}, "Answer2", "3 _ 9 = 12", "3 _ ____ = 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudRound round;
        round.Load("GameScene2");
        round.answers().fCurrentQuestionAnswer = "12";
        CubeNode* last = nullptr;
        for (const std::string& number : c.picked) {
            // Each number gets its own cube, and the player stands on the new one. That is why the
            // second tap is another pick and not the return of the first cube.
            last = &CubeUnderPlayer(round, number);
            round.Tap("PickDropButton");
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(round.Played(clips::kPickUp), static_cast<int>(c.picked.size()));
        // The taken cube shows a question mark in place of its number until it is put back.
        EXPECT_EQ(last->nNumber, "?");
        EXPECT_EQ(round.TextOf(c.slot), c.picked.back());
        EXPECT_EQ(round.content.question->text, c.lineWhilePicked);

        // The player still stands on the cube just picked, so the same button now gives it back.
        round.Tap("PickDropButton");
        EXPECT_EQ(last->nNumber, c.picked.back());
        EXPECT_EQ(round.TextOf(c.slot), "");
        EXPECT_EQ(round.content.question->text, c.lineAfter);
        EXPECT_EQ(round.TextOf("QuestionEcho"), c.lineAfter);
        PlayerControl& player = round.player();
        // The cube may remain in none of the three carrying references. They are compared with
        // this cube and not with null, because in the last case the first number is still being
        // carried.
        for (const Ref<GameObject>* carried :
             {&player.goPickUpBlock, &player.goPickUpBlock2, &player.goPickUpSymbolBlock}) {
            EXPECT_NE(carried->get(), &last->gameObject());
        }
    }
}

TEST(HudLayout, TheLineUnderTheScoreIsTheBestInAStageOrRunAndAbsentInAnArenaRoundAlone) {
    struct Case {
        int mode;
        const char* scene;
        const char* caption;  // empty: the line is not shown
    };
    for (const Case& c : {Case{1, "GameScene", "STAGE BEST"}, Case{3, "GameScene", "BEST RUN"},
                          Case{2, "GameScene2", ""}}) {
        SCOPED_TRACE(c.scene + std::string(" mode ") + std::to_string(c.mode));
        HudRound round;
        // The mode is stored before Load. Modes 1 and 3 share the same scene, so the scene name
        // alone could not tell which caption belongs there.
        round.world.prefs().SetInt(keys::kMode, c.mode);
        round.Load(c.scene);
        // An empty caption in the table means that the line is hidden, so its first character
        // decides what is expected.
        EXPECT_EQ(round.Shown("BestLine"), *c.caption != '\0');
        if (*c.caption) {
            EXPECT_EQ(round.TextOf("BestCaption"), c.caption);
        }
    }
}

TEST(HudLayout, ThePlacePillNamesTheChapterAndStageOrTheModeAndCountsTheQuestions) {
    struct Case {
        int mode;
        int difficulty;
        int stage;
        const char* scene;
        const char* place;
        bool counted;  // the arena's round ends by time alone: its equations are not counted
    };
    // Chapter and stage are stored from 0 but shown from 1: difficulty 0 with stage 2 reads
    // Chapter 1, Stage 3. In modes 3 and 2 the name of the mode takes their place, whatever is
    // stored.
    for (const Case& c : {Case{1, 0, 2, "GameScene", "Chapter 1 \u00B7 Stage 3", true},
                          Case{1, 2, 7, "GameScene", "Chapter 3 \u00B7 Stage 8", true},
                          Case{3, 1, 4, "GameScene", "Time attack", true},
                          Case{2, 0, 0, "GameScene2", "Arena", false}}) {
        SCOPED_TRACE(c.place);
        HudRound round;
        Prefs& prefs = round.world.prefs();
        prefs.SetInt(keys::kMode, c.mode);
        prefs.SetInt(keys::kDifficulty, c.difficulty);
        prefs.SetInt(keys::kLevelToLoad, c.stage);
        prefs.SetInt(keys::kNumOfQuestion, 8);  // six to answer: the last two stay queued
        round.Load(c.scene);
        EXPECT_EQ(round.TextOf("PlaceText"), c.place);
        EXPECT_EQ(round.Shown("QuestionCount"), c.counted);
        if (!c.counted) continue;
        EXPECT_EQ(round.TextOf("QuestionCount"), "1 / 6");
        // The count shows the number of the current question, so two steps on from 1 / 6 give 3 /
        // 6. The skip then leaves it at 3, and three more steps bring it to 6 / 6. A frame is
        // needed before each reading.
        round.questions().NextQuestion();
        round.questions().NextQuestion();
        round.Frame();
        EXPECT_EQ(round.TextOf("QuestionCount"), "3 / 6");
        // A skipped question goes to the back of the queue: still the third to answer.
        round.questions().SkipQuestion();
        round.Frame();
        EXPECT_EQ(round.TextOf("QuestionCount"), "3 / 6");
        for (int i = 0; i < 3; ++i) round.questions().NextQuestion();
        round.Frame();
        EXPECT_EQ(round.TextOf("QuestionCount"), "6 / 6");
    }
}

TEST(HudPickDrop, TheArenaUndoButtonPutsBackTheLastPick) {
    HudRound round;
    round.Load("GameScene2");
    round.answers().fCurrentQuestionAnswer = "12";
    CubeNode& cube = CubeUnderPlayer(round, "5");
    round.Tap("PickDropButton");
    // An assertion, as the undo below would have nothing to put back if the pick had failed.
    ASSERT_EQ(round.TextOf("Answer"), "5");
    EXPECT_EQ(round.TextOf("Question"), "5 _ ____ = 12");
    EXPECT_EQ(round.TextOf("QuestionEcho"), "5 _ ____ = 12");
    round.Tap("DropButton");
    EXPECT_EQ(round.TextOf("Answer"), "");
    // Undo writes the whole blank line anew, with double spaces and a shorter gap for the
    // operator. Putting a cube back by standing on it leaves single spaces instead. The comparison
    // is exact, so the two forms must not be mixed up.
    EXPECT_EQ(round.TextOf("Question"), "____  __  ____  =  12");
    // The bar the player reads at the top follows, not only the hidden panel.
    EXPECT_EQ(round.TextOf("QuestionEcho"), "____  __  ____  =  12");
    EXPECT_EQ(cube.nNumber, "5");
    // The player's hands must be empty too. A leftover reference would still count the cube as
    // carried although it shows its number again.
    EXPECT_FALSE(round.player().goPickUpBlock);
}

TEST(HudRewards, EachRewardPopUpClosesOnItsButton) {
    HudRound round;
    round.Load("GameScene");
    for (const char* name : {"ExpReward", "CoinReward"}) {
        SCOPED_TRACE(name);
        GameObject& reward = round.Object(name);
        // An object is visible only while its parents are active, so the screen is switched on
        // together with the pop-up.
        GameObject* screen = reward.parent()->parent();  // the pop-up lies on the screen's card
        screen->SetActive(true);
        reward.SetActive(true);
        round.Frame();
        // The close button is found by its name, which is the pop-up's name followed by Close.
        // Renaming one means renaming the other.
        round.Tap(std::string(name) + "Close");
        EXPECT_FALSE(reward.activeSelf());
        // Switched off again, so that this screen cannot catch the tap meant for the next pop-up.
        screen->SetActive(false);
    }
}

}  // namespace
}  // namespace calcora
