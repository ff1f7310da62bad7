/*
 * Drives the hub's camera rig and mode panel through simulated taps, drags and frames, and checks
 * where the camera ends up and which canvases and set pieces are showing. A move call sets its
 * target at once, while the position, fades and hiding follow as frames run, so the tests check
 * some things right after the call and others after a stretch of time or AwaitGlide. Each test,
 * and each case of a table that needs a hub, builds its own HubWorld, so no camera position or
 * pref carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/pref_keys.h"
#include "menus/glide_easing.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;

TEST(GlideProgress, EasesInAndOutAndHoldsAtTheEnd) {
    struct Case {
        float elapsed, duration, progress;
    };
    // The values fit the curve 6t^5 - 15t^4 + 10t^3 with t = elapsed / duration. At t = 0.25 it
    // gives 0.005859375 - 0.05859375 + 0.15625 = 0.103515625, and t = 0.75 mirrors that as 1 -
    // 0.103515625.
    const Case cases[] = {
        {0.0f, 1.35f, 0.0f},          {0.675f, 1.35f, 0.5f},
        {1.35f, 1.35f, 1.0f},         {3.0f, 1.35f, 1.0f},  // held at the end, never past it
        {0.125f, 0.5f, 0.103515625f},                       // a quarter of the way: slow start
        {0.375f, 0.5f, 0.896484375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GlideProgress(c.elapsed, c.duration), c.progress, 1e-5f)
            << c.elapsed << " of " << c.duration;
    }
}

TEST(ContinueButton, NamesTheHighestOpenStageAndContinuesThere) {
    struct Case {
        std::optional<int> newLevel;
        const char* label;
        int difficulty;
        int stage;
    };
    // Chapters hold eight stages: level 13 is 13 / 8 = 1 remainder 5, so the label counts from one
    // as Chapter 2, Stage 6 while the prefs count from zero as 1 and 5. The difficulty stops at 2,
    // so level 24 is labelled Chapter 4 but loads difficulty 2. Level -1 keeps its sign in the
    // remainder, which gives Stage 0 and a stored stage of -1.
    const Case cases[] = {
        {std::nullopt, "Chapter 1 | Stage 1", 0, 0},
        {0, "Chapter 1 | Stage 1", 0, 0},
        {8, "Chapter 2 | Stage 1", 1, 0},
        {13, "Chapter 2 | Stage 6", 1, 5},
        {24, "Chapter 4 | Stage 1", 2, 0},  // all cleared: Hard stage 1 again
        {-1, "Chapter 1 | Stage 0", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HubWorld hub(c.newLevel);
        EXPECT_EQ(hub.Object("HighestPlayed").GetComponent<Text>()->text, c.label);
        hub.modes().LastPlayed();
        const Prefs& prefs = hub.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kMode), 1);
        EXPECT_EQ(prefs.GetInt(keys::kDifficulty), c.difficulty);
        EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), c.stage);
    }
}

TEST(SectionMoves, StartHomeAndGlideToTheSectionInTheirTime) {
    HubWorld hub;
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kMainPos);
    EXPECT_TRUE(hub.rig().mainCurrent());
    EXPECT_FALSE(hub.Object("GameModeCanvas").activeSelf());
    EXPECT_EQ(hub.Object("HomeButton").GetComponent<Image>()->color, hub.rig().pressed);

    hub.rig().MoveCameraToGamemode();
    // No frame has run since the call, so the canvas, the top bar and the button colour must
    // change within the call itself.
    EXPECT_TRUE(hub.Object("GameModeCanvas").activeSelf());
    EXPECT_FALSE(hub.Object("TopBar").activeSelf());
    EXPECT_EQ(hub.Object("HomeButton").GetComponent<Image>()->color, hub.rig().notPressed);
    // The two waits bracket the 1.35 s glide: at 1.25 s the camera is still short of its target,
    // and at 1.45 s it has arrived and the buttons work again.
    hub.Seconds(1.25);
    EXPECT_NE(hub.cameraAt(), MovingCamera::kGamemodePos) << "a glide takes 1.35 s";
    EXPECT_TRUE(hub.rig().disableButtons);
    hub.Seconds(0.2);
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kGamemodePos);
    EXPECT_FALSE(hub.rig().moveMe);
    EXPECT_FALSE(hub.rig().disableButtons);
}

TEST(SectionMoves, AreIgnoredDuringAGlideAndForTheCurrentSection) {
    HubWorld hub;
    MovingCamera& rig = hub.rig();
    rig.MoveCameraToMain();  // home is current
    EXPECT_FALSE(rig.moveMe);

    rig.MoveCameraToGamemode();
    hub.Frames(5);
    using Move = void (MovingCamera::*)();
    // Calls each of the other section moves through a member pointer while the first glide is
    // still running; neither the target nor the remembered section may change.
    for (Move move : {&MovingCamera::MoveCameraToMain, &MovingCamera::MoveCameraToAchievement,
                      &MovingCamera::MoveCameraToLeaderboard, &MovingCamera::MoveCameraToShop,
                      &MovingCamera::MoveCameraToStory, &MovingCamera::MoveCameraToPreGame}) {
        (rig.*move)();
        EXPECT_EQ(rig.camEndPos, MovingCamera::kGamemodePos);
        EXPECT_EQ(rig.lastGamemode(), "Gamemode");
    }
    EXPECT_FALSE(hub.Object("AchievementCanvas").activeSelf());
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kGamemodePos);

    rig.MoveCameraToGamemode();
    EXPECT_FALSE(rig.moveMe) << "the current section's button does nothing";
}

TEST(SectionMoves, TheShopButtonTogglesBackHome) {
    HubWorld hub;
    MovingCamera& rig = hub.rig();
    rig.MoveCameraToShop();
    EXPECT_TRUE(rig.shop);
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kShopPos);

    // The same call reads the shop flag: with the shop open it glides home instead of doing
    // nothing, unlike the game mode button in the test above.
    rig.MoveCameraToShop();
    EXPECT_FALSE(rig.shop);
    EXPECT_TRUE(rig.mainCurrent());
    EXPECT_EQ(rig.lastGamemode(), "Shop") << "going back home from the shop keeps the last section";
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kMainPos);
    EXPECT_FALSE(hub.Object("TopBar").activeSelf()) << "the bars stay hidden";
}

TEST(SectionMoves, HideTheCanvasLeftBehindAfterTheFirstPartOfTheGlide) {
    HubWorld hub;
    hub.rig().MoveCameraToGamemode();
    hub.AwaitGlide();
    hub.rig().MoveCameraToAchievement();
    EXPECT_TRUE(hub.Object("AchievementCanvas").activeSelf());
    // At 0.9 s the old canvas is still up and at 1.0 s it is gone, which places the hiding at 0.95
    // s, well before the 1.35 s glide ends.
    hub.Seconds(0.9);
    EXPECT_TRUE(hub.Object("GameModeCanvas").activeSelf());
    hub.Seconds(0.1);
    EXPECT_FALSE(hub.Object("GameModeCanvas").activeSelf());

    hub.AwaitGlide();
    hub.rig().MoveCameraToMain();
    // Going home by MoveCameraToMain brings the top bar back, while the shop's toggle leaves it
    // hidden.
    EXPECT_TRUE(hub.Object("TopBar").activeSelf());
    // The saved section is "Story" after a trip home, although the glide left the achievements.
    EXPECT_EQ(hub.world->prefs().GetString(keys::kLastGamemode), "Story");
    hub.Seconds(1.0);
    EXPECT_FALSE(hub.Object("AchievementCanvas").activeSelf());
}

// The canvas left stays up for most of the glide but goes clear over its first part, and the
// canvas arrived at comes in over the last part; a glide between stations leaves the story
// section's canvas as it is.
TEST(SectionMoves, CanvasesFadeWithTheGlide) {
    HubWorld hub;
    const auto alpha = [&](const char* canvas) { return CanvasGroup::AlphaOf(hub.Object(canvas)); };
    hub.rig().MoveCameraToGamemode();
    hub.Seconds(0.3);
    EXPECT_EQ(alpha("GameModeCanvas"), 0.0f) << "not before the last part of the glide";
    hub.AwaitGlide();
    EXPECT_EQ(alpha("GameModeCanvas"), 1.0f);

    hub.rig().MoveCameraToStory();
    hub.Seconds(0.7);
    EXPECT_TRUE(hub.Object("GameModeCanvas").activeSelf()) << "hidden only after 0.95 s";
    EXPECT_EQ(alpha("GameModeCanvas"), 0.0f) << "but already clear";
    hub.AwaitGlide();
    EXPECT_EQ(alpha("StoryCanvas"), 1.0f);
    hub.rig().MoveCameraToDifficulty(1);
    // Looks at each frame because a fade that dipped and recovered would go unseen in a check made
    // only at the end.
    for (int frame = 0; frame < 40; ++frame) {
        hub.Frame();
        ASSERT_EQ(alpha("StoryCanvas"), 1.0f) << "frame " << frame << " of a station glide";
    }
}

// The camera in the story section, at the Easy station.
HubWorld& AtStations(HubWorld& hub) {
    hub.rig().MoveCameraToStory();
    hub.AwaitGlide();
    return hub;
}

// Frames run between press, move and release so that the rig sees each as a separate state of the
// pointer; a press and release within one frame would not make a drag. The last second leaves time
// to settle on a station.
void Drag(HubWorld& hub, float fromX, float toX) {
    Input& input = hub.world->input();
    input.PressPointer({fromX, 300});
    hub.Frames(2);
    input.MovePointer({toX, 300});
    hub.Frames(2);
    input.ReleasePointer({toX, 300});
    hub.Seconds(1.0);
}

TEST(StationDrag, ADragOfMoreThanAQuarterScreenGoesOneStationOn) {
    struct Case {
        int from;
        float drag;  // share of the screen's width, leftward
        int to;
    };
    const Case cases[] = {
        {0, 0.3f, 1},  {1, 0.3f, 2},  {2, 0.3f, 2},  // not past the last
        {1, -0.3f, 0}, {0, -0.3f, 0},                // nor before the first
        {1, 0.1f, 1},                                // a short drag settles back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " dragged " + std::to_string(c.drag));
        HubWorld hub;
        AtStations(hub);
        // AtStations already leaves the camera at station 0, so only the other starting points
        // need a glide.
        if (c.from > 0) {
            hub.rig().MoveCameraToDifficulty(c.from);
            hub.Seconds(1.0);
        }
        ASSERT_FLOAT_EQ(hub.cameraAt().x, hub.rig().Diff[c.from].x);
        const float width = static_cast<float>(hub.world->screen().width);
        // The drag is centred on x = 640. On a screen 1280 wide, a share of 0.3 runs from 832 to
        // 448, which is 384 pixels and more than the quarter of 320; a share of 0.1 covers only
        // 128. A negative share swaps the ends and drags to the right.
        Drag(hub, 640.0f + c.drag * width * 0.5f, 640.0f - c.drag * width * 0.5f);
        EXPECT_FLOAT_EQ(hub.cameraAt().x, hub.rig().Diff[c.to].x);
        EXPECT_EQ(hub.rig().CheckClosest(), c.to);
    }
}

TEST(StationDrag, ATouchStopsAStationGlideAtOnce) {
    HubWorld hub;
    AtStations(hub);
    hub.rig().MoveCameraToDifficulty(2);
    // Six frames leave the camera partway between stations, so the touch has a running glide to
    // stop.
    hub.Frames(6);
    hub.world->input().PressPointer({640, 300});
    hub.Frames(2);
    EXPECT_FALSE(hub.rig().movediff);
    const float held = hub.cameraAt().x;
    hub.Frames(10);
    EXPECT_FLOAT_EQ(hub.cameraAt().x, held) << "a finger held still holds the camera";
    hub.world->input().ReleasePointer({640, 300});
    hub.Seconds(1.0);
    // Where the glide was stopped decides which station is nearest, so the expected one is asked
    // of the rig, not fixed here.
    EXPECT_FLOAT_EQ(hub.cameraAt().x, hub.rig().Diff[hub.rig().CheckClosest()].x);
}

TEST(ModePanel, SlidesOneAtATime) {
    HubWorld hub;
    GamemodeSelector& modes = hub.modes();
    modes.OpenOptions();
    hub.Seconds(0.2);
    // The options bar is still sliding after 0.2 s, so this tap is dropped and not queued; the
    // daily menu opens only when tapped again once the bar has finished.
    modes.ToggleDaily();
    EXPECT_FALSE(modes.lerpDaily) << "the daily button waits for the options bar";
    hub.Seconds(0.4);
    EXPECT_TRUE(modes.isOpen_Options);
    EXPECT_EQ(hub.Object("OptionsBar").GetComponent<RectTransform>()->sizeDelta,
              GamemodeSelector::kOptionsOpen);

    modes.ToggleDaily();
    hub.Seconds(0.6);
    EXPECT_TRUE(modes.isOpen_Daily);
    EXPECT_EQ(hub.Object("DailyMenu").GetComponent<RectTransform>()->sizeDelta,
              GamemodeSelector::kDailyOpen);
    EXPECT_FLOAT_EQ(hub.Object("DailyClaim").GetComponent<RectTransform>()->sizeDelta.x,
                    GamemodeSelector::kDailyOpen.x * 1.941f);

    modes.OpenLegacy();
    EXPECT_TRUE(hub.Object("LegacyMenu").activeSelf());
}

TEST(CharacterTurn, TurnsBothModelsWhileAButtonIsHeld) {
    HubWorld hub;
    MovingCamera& rig = hub.rig();
    rig.downRotateLeft();
    // Each frame lasts exactly one fixed step, so ten frames make ten turns of 2.5 degrees: 180 -
    // 25 = 155.
    hub.Frames(10, hub.world->time().fixedDeltaTime);  // a physics step each
    rig.upRotateLeft();
    EXPECT_FLOAT_EQ(rig.rotationY, 180.0f - 10 * 2.5f);
    rig.downRotateRight();
    hub.Frames(4, hub.world->time().fixedDeltaTime);
    rig.upRotateRight();
    hub.Frames(5);
    // Four steps to the right bring 155 back to 165, which is 180 - 6 * 2.5. The five frames after
    // the release must add nothing.
    EXPECT_FLOAT_EQ(rig.rotationY, 180.0f - 6 * 2.5f) << "released, the turn stops";
    for (const char* model : {"CharacterM", "CharacterF"}) {
        // Turning the z axis by the yaw gives an x of sin(yaw), about 0.259 at 165 degrees, so
        // this compares the models' real rotation with the rig's number.
        const glm::vec3 forward = hub.Object(model).transform().rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(forward.x, std::sin(glm::radians(rig.rotationY)), 1e-4f) << model;
    }
}

TEST(HubSet, DrawsOnlyThePiecesNearTheCamera) {
    HubWorld hub;
    EXPECT_TRUE(hub.Object("HomeIsland").activeSelf());
    for (const char* far : {"ShopIsland", "ModeIsland", "EasyStation", "CharacterF"}) {
        EXPECT_FALSE(hub.Object(far).activeSelf()) << far;
    }
    // Moving to the story section must switch pieces both ways: the stations come on, and the home
    // island, now far off, goes out.
    hub.rig().MoveCameraToStory();
    hub.AwaitGlide();
    for (const char* near : {"EasyStation", "MediumStation", "StoryBack"}) {
        EXPECT_TRUE(hub.Object(near).activeSelf()) << near;
    }
    EXPECT_FALSE(hub.Object("HomeIsland").activeSelf());
}

}  // namespace
}  // namespace calcora
