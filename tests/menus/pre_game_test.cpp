/*
 * Walks the hub to the stand where the player picks a character and a name, and back again. The
 * helper functions chain taps and wait for the camera to finish its glide, so a test can start
 * from a known section. The stand remembers the section it was entered from, and Escape returns
 * there. Tables of cases run the same checks over different ways in, each case in a new HubWorld,
 * so that neither an open panel nor stored prefs reach the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "flow/pref_keys.h"
#include "menus/pre_game_choice.h"
#include "platform/input.h"
#include "platform/ui/graphic.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;
using Section = MovingCamera::Section;

// The wait matters to callers: they tap cards of the next section as soon as this returns.
void ToModes(HubWorld& hub) {
    hub.Tap("PlayButton");
    hub.AwaitGlide();
}

// Goes through the game modes first, as the story section is reached from their story card.
void ToStory(HubWorld& hub) {
    ToModes(hub);
    hub.Tap("StoryCardPlay");
    hub.Tap("ChooseStage");
    hub.AwaitGlide();
}

// The stand entered by the continue button of the home screen.
void StandFromHome(HubWorld& hub) {
    // A single tap from the home section, without passing the game modes, so the stand has to note
    // Main as its origin.
    hub.Tap("LastPlayedButton");
    hub.AwaitGlide();
}

// Stops at the submenu of the story card and continues from there, so the story section is not
// visited and the origin is Gamemode.
void StandFromModes(HubWorld& hub) {
    ToModes(hub);
    hub.Tap("StoryCardPlay");
    hub.Tap("ContinueStory");
    hub.AwaitGlide();
}

// A stage tapped as soon as the story section is reached: the camera is still settling on
// the station then.
void StandFromStory(HubWorld& hub) {
    ToStory(hub);
    hub.Tap("EasyStage1");
    hub.AwaitGlide();
}

TEST(PreGameStand, IsReachedByEveryWayIntoARoundAndNamesTheRound) {
    struct Case {
        const char* way;
        std::function<void(HubWorld&)> enter;
        Section from;
        const char* title;
    };
    const Case cases[] = {
        {"continue at home", StandFromHome, Section::Main, "STORY  Chapter 2 | Stage 4"},
        {"continue in the story submenu", StandFromModes, Section::Gamemode,
         "STORY  Chapter 2 | Stage 4"},
        {"a stage marker", StandFromStory, Section::Legacy, "STORY  Chapter 1 | Stage 1"},
        {"time attack",
         [](HubWorld& hub) {
             ToModes(hub);
             hub.Tap("TimeAttackCardPlay");
             hub.Tap("TimeAttackMenuHARD");
             hub.AwaitGlide();
         },
         Section::Gamemode, "TIME ATTACK  HARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Built with 11, the hub continues at Chapter 2, Stage 4 from both continue buttons. The
        // stage marker names its own stage instead, Chapter 1, Stage 1.
        HubWorld hub(11);
        c.enter(hub);
        EXPECT_EQ(hub.cameraAt(), MovingCamera::kPreGamePos) << "the camera glides to the stand";
        EXPECT_EQ(hub.rig().current(), Section::PreGame);
        // Matters for the stage marker case, which comes out of the story section: both its flag
        // and its canvas must be off once the stand is reached.
        EXPECT_FALSE(hub.rig().atLegacy);
        EXPECT_TRUE(hub.Object("PreGameCanvas").activeSelf());
        EXPECT_FALSE(hub.Object("StoryCanvas").activeSelf());
        // The recorded origin is the section that the BackKey cases expect Escape to return to.
        EXPECT_EQ(PreGameChoice::instance(*hub.world)->cameFrom(), c.from);
        EXPECT_EQ(hub.Object("PlayingTitle").GetComponent<Text>()->text, c.title);
        EXPECT_EQ(hub.scene(), kHubScene.name) << "the round waits for PLAY";
    }
}

TEST(PreGameStand, StoresTheCharacterAndTheNameAndStartsTheRound) {
    struct Case {
        const char* what;
        // Empty means that the key is not written at all, which is how a player without a name is
        // set up.
        std::optional<std::string> storedName;
        int storedGender;
        const char* choice;
        std::string typed;
        int gender;
        std::string name;
    };
    // "Maximiliana-" is 12 characters, so "-Rose" loses its four letters and keeps the hyphen.
    // "Zoë" is three characters but four bytes in UTF-8 and must come through whole. The first
    // three cases choose the other character than the stored one, so a tap that stored nothing
    // would fail.
    const Case cases[] = {
        {"a first start names the player", std::nullopt, 1, "GirlButton", "", 0, "Player"},
        {"an empty field keeps the stored name", "Ann", 0, "BoyButton", "", 1, "Ann"},
        {"a typed name replaces it", "Ann", 0, "BoyButton", "Robin", 1, "Robin"},
        {"a name beyond twelve characters is cut", std::nullopt, 0, "GirlButton",
         "Maximiliana-Rose", 0, "Maximiliana-"},
        {"letters beyond ASCII", "Ann", 0, "GirlButton", "Zoë", 0, "Zoë"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HubWorld hub;
        Prefs& prefs = hub.world->prefs();
        prefs.SetInt(keys::kGender, c.storedGender);
        if (c.storedName) prefs.SetString(keys::kPlayerName, *c.storedName);
        // The hub is loaded again after the prefs are written, so that its start sees them; the
        // one built above started without them.
        hub.Load(kHubScene.name);
        EXPECT_EQ(prefs.GetString(keys::kPlayerName), c.storedName.value_or("Player"))
            << "the hub names a player who has no name yet";

        StandFromStory(hub);
        hub.Tap(c.choice);
        // The character is checked right after the tap, before PLAY; the name is checked only
        // after PLAY.
        EXPECT_EQ(prefs.GetInt(keys::kGender), c.gender);
        // With nothing typed the field is not even tapped. Typed text has to replace what the
        // field holds: "Robin" over "Ann" must not become "AnnRobin".
        if (!c.typed.empty()) {
            hub.Tap("PlayerNameField");
            hub.world->input().TypeText(c.typed);
            hub.Frame();
        }
        hub.Tap("PreGamePlay");
        EXPECT_EQ(prefs.GetString(keys::kPlayerName), c.name);
        hub.AwaitLoad();
        EXPECT_EQ(hub.scene(), kGameScene.name);
    }
}

TEST(PreGameStand, ShowsWhichCharacterIsChosen) {
    HubWorld hub;
    StandFromHome(hub);
    // The expected colours are read from the stand itself, so the test holds for whatever colours
    // it is given.
    const PreGameChoice& stand = *PreGameChoice::instance(*hub.world);
    const Image* girl = hub.Object("GirlButton").GetComponent<Image>();
    const Image* boy = hub.Object("BoyButton").GetComponent<Image>();
    EXPECT_EQ(girl->color, stand.girlColour) << "with no choice stored the girl plays";
    EXPECT_EQ(boy->color, stand.unchosen);
    hub.Tap("BoyButton");
    EXPECT_EQ(girl->color, stand.unchosen);
    EXPECT_EQ(boy->color, stand.boyColour);
}

TEST(TurnButtons, TurnBothModelsOnlyWhileAFingerHoldsThem) {
    HubWorld hub;
    StandFromHome(hub);
    MovingCamera& rig = hub.rig();
    Input& input = hub.world->input();
    // With frames as long as the physics step, ten frames make ten steps and the turn can be
    // counted exactly.
    const float step = hub.world->time().fixedDeltaTime;

    input.PressPointer(hub.Centre("TurnLeftButton"));
    hub.Frames(10, step);  // one physics step a frame
    input.ReleasePointer(hub.Centre("TurnLeftButton"));
    hub.Frames(10, step);
    // Ten held steps of 2.5 degrees take 180 down to 155. The ten frames after the release must
    // add nothing.
    EXPECT_FLOAT_EQ(rig.rotationY, 180.0f - 10 * 2.5f);

    input.PressPointer(hub.Centre("TurnRightButton"));
    hub.Frames(4, step);
    // Slid off the button before letting go: the release still ends the turn.
    input.MovePointer({640, 360});
    input.ReleasePointer({640, 360});
    hub.Frames(10, step);
    // Four steps back at 2.5 degrees give 155 + 10 = 165, which is 180 - 6 * 2.5.
    EXPECT_FLOAT_EQ(rig.rotationY, 180.0f - 6 * 2.5f);
    for (const char* model : {"CharacterM", "CharacterF"}) {
        const glm::vec3 forward = hub.Object(model).transform().rotation() * glm::vec3(0, 0, 1);
        // A turn about the y axis by an angle a takes the forward vector (0, 0, 1) to an x of
        // sin(a), about 0.259 at 165 degrees. Both models must show the one shared angle.
        EXPECT_NEAR(forward.x, std::sin(glm::radians(rig.rotationY)), 1e-4f) << model;
    }
}

TEST(TurnButtons, StopWhenTheStandIsLeftWithAFingerStillOnOne) {
    HubWorld hub;
    StandFromHome(hub);
    Input& input = hub.world->input();
    input.PressPointer(hub.Centre("TurnRightButton"));
    hub.Frames(3);
    // Escape leaves the stand while the pointer is still down, so the button is hidden before it
    // can receive the release.
    hub.PressKey(Key::Escape);
    hub.AwaitGlide();
    ASSERT_FALSE(hub.Object("PreGameCanvas").activeSelf());
    input.ReleasePointer({640, 360});
    hub.Frame();
    // The angle reached is not predicted, since the finger held on while the stand was being left.
    // Only its standing still for the next second is checked.
    const float turned = hub.rig().rotationY;
    hub.Seconds(1.0);
    EXPECT_FLOAT_EQ(hub.rig().rotationY, turned) << "the hidden button let go of the turn";
}

TEST(BackKey, GoesOneStepBackInTheHub) {
    struct Case {
        const char* from;
        std::function<void(HubWorld&)> go;
        Section section;
        glm::vec3 camera;
        // Cases with nothing more to check than section and camera keep this default, which
        // passes.
        std::function<bool(HubWorld&)> check = [](HubWorld&) { return true; };
    };
    // Escape takes off the nearest layer first: an open submenu, daily panel or options bar closes
    // and the camera stays in its section. Only without one does the camera go back a section, and
    // at home nothing is left to undo. From the story submenu the stand returns with LegacyMenu
    // showing again, which needs its parents active too.
    const Case cases[] = {
        {"home: nothing", [](HubWorld&) {}, Section::Main, MovingCamera::kMainPos},
        {"trophies", [](HubWorld& hub) { hub.Tap("AchievementButton"); }, Section::Main,
         MovingCamera::kMainPos},
        {"the shop", [](HubWorld& hub) { hub.Tap("ShopButton"); }, Section::Main,
         MovingCamera::kMainPos},
        {"game modes", ToModes, Section::Main, MovingCamera::kMainPos},
        {"an open submenu closes first",
         [](HubWorld& hub) {
             ToModes(hub);
             hub.Tap("ArenaCardPlay");
         },
         Section::Gamemode, MovingCamera::kGamemodePos,
         [](HubWorld& hub) { return !hub.Object("ArenaMenu").activeSelf(); }},
        {"the daily panel closes first",
         [](HubWorld& hub) {
             // The panel gets 0.6 seconds to slide open, so that Escape meets an open panel and
             // not a moving one.
             hub.Tap("DailyButton");
             hub.Seconds(0.6);
         },
         Section::Main, MovingCamera::kMainPos,
         [](HubWorld& hub) { return !hub.modes().isOpen_Daily; }},
        {"the options bar closes first",
         [](HubWorld& hub) {
             hub.Tap("OptionsButton");
             hub.Seconds(0.6);
         },
         Section::Main, MovingCamera::kMainPos,
         [](HubWorld& hub) { return !hub.modes().isOpen_Options; }},
        {"the story section", ToStory, Section::Gamemode, MovingCamera::kGamemodePos},
        {"the stand, entered from home", StandFromHome, Section::Main, MovingCamera::kMainPos},
        {"the stand, entered from the story submenu", StandFromModes, Section::Gamemode,
         MovingCamera::kGamemodePos,
         [](HubWorld& hub) { return hub.Object("LegacyMenu").activeInHierarchy(); }},
        {"the stand, entered from a Medium stage",
         [](HubWorld& hub) {
             // The camera is moved to difficulty 1 before the stage is tapped, and Escape must
             // bring it back to the position given below within the Legacy section.
             ToStory(hub);
             hub.rig().MoveCameraToDifficulty(1);
             hub.Seconds(1.0);
             hub.Tap("MediumStage2");
             hub.AwaitGlide();
         },
         Section::Legacy, glm::vec3(11.0f, 80.5f, -10.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        HubWorld hub(9);
        c.go(hub);
        // Some of the ways in end on a tap without waiting, so the glide is awaited here before
        // Escape is pressed.
        hub.AwaitGlide();
        hub.PressKey(Key::Escape);
        hub.AwaitGlide();
        hub.Seconds(0.8);  // the settling on a station, and a sliding panel
        EXPECT_EQ(hub.rig().current(), c.section);
        EXPECT_EQ(hub.cameraAt(), c.camera);
        EXPECT_TRUE(c.check(hub));
    }
}

}  // namespace
}  // namespace calcora
