/*
 * Checks the way from one scene to the next: the arithmetic of the loading bar, the controller
 * that fills it, the loader that picks the scene, and which objects outlive the change. Showing
 * the loading canvas starts its controller; the bar then follows the load frame by frame, and the
 * next scene comes in on the frame where it is full. The controller's own tests use a bare World
 * with two tiny scenes, while those of the game's routes use HubWorld or RoundWorld. Loops that
 * wait for a scene have a frame limit, so a load that hangs ends in a failed check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/dont_destory.h"
#include "menus/loading_controller.h"
#include "menus/new_loader.h"
#include "platform/camera.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "scenes/ui_kit.h"
#include "support/hub_world.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;
using round_test::kRoundFrame;
using round_test::RoundWorld;

// Serves both as the cap handed to NextDisplayedProgress and as the largest rise allowed between
// two frames of the real controller.
constexpr float kFrameAdvance = 0.2f;

TEST(LoadingBar, FollowsTheLoadAtMostAFrameAndASpeedStepAndNeverBack) {
    struct Case {
        const char* what;
        float displayed;
        float progress;
        float speed;
        float seconds;
        float expected;
    };
    // The cases fit one rule. The target is progress / 0.9, at most 1; the step is the smaller of
    // 0.2 and speed * seconds, at least 0; the bar rises by the step but not beyond the target,
    // and it never falls. From 0.1 with a load at 0.18 the target is 0.2, so a possible step of
    // 0.2 is cut to 0.1. At speed 3 and 1/60 of a second the step is 0.05.
    const Case cases[] = {
        {"a done load gains at most 0.2 a frame", 0.0f, 0.9f, 100.0f, 1 / 60.0f, 0.2f},
        {"a slow bar gains its speed times the frame", 0.0f, 0.9f, 3.0f, 1 / 60.0f, 0.05f},
        {"it follows the load where that is nearer", 0.1f, 0.18f, 100.0f, 1 / 60.0f, 0.2f},
        {"it never moves back to a load behind it", 0.5f, 0.3f, 100.0f, 1 / 60.0f, 0.5f},
        {"the last step lands on full exactly", 0.9f, 0.9f, 100.0f, 1 / 60.0f, 1.0f},
        {"a held load's 0.8999999 counts as full", 0.95f, 0.8999999f, 100.0f, 1 / 60.0f, 1.0f},
        {"an activated load's 1 is full, not more", 0.9f, 1.0f, 100.0f, 1 / 60.0f, 1.0f},
        {"a frame of no time gains nothing", 0.4f, 0.9f, 100.0f, 0.0f, 0.4f},
        {"a negative speed gains nothing", 0.4f, 0.9f, -5.0f, 1 / 60.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(
            NextDisplayedProgress(c.displayed, c.progress, c.speed, c.seconds, kFrameAdvance),
            c.expected);
    }
}

// Notes the bar as each frame draws it, the frame that lets the next scene in included.
class BarWatcher : public Behaviour {
  public:
    // Borrowed from the test and not owned. It must be set before the first frame with a loading
    // controller, as it is used without a check.
    std::vector<float>* bars = nullptr;
    void LateUpdate() override {
        // Adds nothing while no controller is found, so the list begins with the loading canvas
        // and not with the first frame of the scene.
        if (auto* controller = world().FindObjectOfType<LoadingController>()) {
            bars->push_back(controller->displayedProgress);
        }
    }
};

// Two scenes: "From" with a loading canvas whose controller loads "To".
class LoadingScreenTest : public ::testing::Test {
  protected:
    LoadingScreenTest() {
        // The builder runs at each load of "From" and reads speed at that moment. A test that
        // changes speed therefore has to load "From" again before it takes effect.
        world.scenes().Register("From", 0, [this](World& w) {
            GameObject* view = w.CreateObject("Main Camera");
            view->SetTag("MainCamera");
            view->AddComponent<Camera>();
            GameObject* canvas = MakeCanvas(w, "LoadingCanvas", 10);
            // Hidden before the controller is added, so the load does not begin until a test shows
            // the canvas.
            canvas->SetActive(false);
            auto* controller = canvas->AddComponent<LoadingController>();
            controller->sceneName = "To";
            controller->maxLoadSpeed = speed;
            controller->logoImage = MakeBar(w, canvas, "Logo", Centred({0, 0}, {400, 30}), {});
            w.CreateObject("Watcher")->AddComponent<BarWatcher>()->bars = &bars;
        });
        // The "Arrived" object lets a test see that the scene was really built, beyond its name
        // being the active one.
        world.scenes().Register("To", 1, [](World& w) { w.CreateObject("Arrived"); });
        world.scenes().LoadScene("From");
        world.Tick(kRoundFrame);
    }

    // The argument true lets the search find the controller on its still hidden canvas, which is
    // where it is when LoadToTheEnd asks for it.
    LoadingController& controller() { return *world.FindObjectOfType<LoadingController>(true); }
    std::string scene() { return std::string(world.scenes().GetActiveScene().name); }

    // Shows the canvas and runs frames until "To" is the scene, noting the bar of each frame.
    std::vector<float> LoadToTheEnd(float dt = kRoundFrame) {
        // Showing the canvas is what starts the load; nothing else here asks for "To".
        controller().gameObject().SetActive(true);
        bars.clear();
        // The limit of 600 frames ends the loop even if "To" never comes, and the caller's check
        // of the scene then fails.
        for (int frame = 0; frame < 600 && scene() == "From"; ++frame) world.Tick(dt);
        return bars;
    }

    float speed = 100.0f;
    // Declared before world on purpose of lifetime: members are destroyed in reverse order, so the
    // world goes first, together with the watcher that points at this list.
    std::vector<float> bars;
    World world{QuietWorldOptions(1)};
};

TEST_F(LoadingScreenTest, TheBarFillsAtMostAFifthAFrameNeverBackAndTheSceneComesOnlyWhenFull) {
    for (float s : {100.0f, 12.0f, 1.5f}) {
        SCOPED_TRACE(s);
        speed = s;
        world.scenes().LoadScene("From");
        world.Tick(kRoundFrame);
        const std::vector<float> shown = LoadToTheEnd();
        ASSERT_EQ(scene(), "To");
        ASSERT_FALSE(shown.empty());
        int filling = 0;
        // Starting from 0 puts the first frame under the same limit as the others, so the bar
        // cannot open with a jump.
        float before = 0.0f;
        for (float bar : shown) {
            EXPECT_GE(bar, before) << "never backwards";
            EXPECT_LE(bar - before, kFrameAdvance + 1e-6f);
            if (bar > before) ++filling;
            before = bar;
        }
        // From 0 to 1 at no more than 0.2 a frame takes five rises at the least, however fast the
        // load or the speed.
        EXPECT_GE(filling, 5) << "a load done at once still shows five frames of filling";
        EXPECT_FLOAT_EQ(shown.back(), 1.0f) << "the scene came in only once the bar was full";
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            EXPECT_LT(shown[i], 1.0f) << "a full bar lets the scene in on that frame";
        }
    }
}

TEST_F(LoadingScreenTest, TheViewBrightensWithTheBarAndTheLogoShowsIt) {
    // Slow enough that eight frames leave the bar part way. The two assertions below make sure of
    // that, since an empty or a full bar would say little about the view.
    speed = 3.0f;
    world.scenes().LoadScene("From");
    world.Tick(kRoundFrame);
    controller().gameObject().SetActive(true);
    for (int frame = 0; frame < 8; ++frame) world.Tick(kRoundFrame);
    const float shown = controller().displayedProgress;
    ASSERT_GT(shown, 0.0f);
    ASSERT_LT(shown, 1.0f);
    EXPECT_FLOAT_EQ(controller().logoImage->fillAmount, shown);
    // The bar's value goes into red, green and blue alike, so the view passes from black through
    // grey to white while alpha stays 1.
    EXPECT_EQ(Camera::main(world)->backgroundColor, glm::vec4(shown, shown, shown, 1.0f));
    EXPECT_EQ(scene(), "From") << "held back while the bar fills";
}

TEST_F(LoadingScreenTest, ALoadBegunFromAPausedGameStillFills) {
    // With a time scale of 0 the scaled length of a frame is 0, and a frame of no time gains
    // nothing. The bar must therefore count unscaled time, or a load begun from the pause menu
    // would hang.
    world.time().timeScale = 0.0f;
    LoadToTheEnd();
    EXPECT_EQ(scene(), "To");
    EXPECT_NE(world.Find("Arrived"), nullptr);
}

TEST(NewLoader, TheRoundOfTheStoredModeLoadsBehindTheCanvasExceptTheArena) {
    struct Case {
        int mode;
        SceneName scene;
        bool canvas;
    };
    for (const Case& c :
         {Case{1, kGameScene, true}, Case{3, kGameScene, true}, Case{2, kArenaScene, false}}) {
        SCOPED_TRACE(c.mode);
        HubWorld hub;
        EXPECT_FALSE(hub.Object("LoadingCanvas").activeSelf()) << "hidden until a load";
        // The mode is stored before the call, since the loader takes its scene from the prefs and
        // not from an argument.
        hub.world->prefs().SetInt(keys::kMode, c.mode);
        NewLoader::instance(*hub.world)->LoadLegacy1();
        // One frame later the load is under way but the hub is still there, so its canvas can be
        // looked at.
        hub.Frame();
        EXPECT_EQ(hub.Object("LoadingCanvas").activeSelf(), c.canvas);
        hub.AwaitLoad();
        EXPECT_EQ(hub.scene(), c.scene.name);
        EXPECT_EQ(GameManager::instance(*hub.world)->gamestate, eGameState::playing);
    }
}

TEST(NewLoader, TheMenuLoadsGoToTheirScenesAndAnUnknownOneStaysPut) {
    HubWorld hub;
    NewLoader::instance(*hub.world)->LoadOldMenu();
    hub.Seconds(1.0);
    EXPECT_EQ(hub.scene(), kMenuScene.name);

    HubWorld lost;
    NewLoader& loader = *NewLoader::instance(*lost.world);
    // LoadAsynchronously is a routine, so it is handed to StartRoutine to be run over the frames.
    // An unknown name ends in a log entry, with the hub still the active scene.
    loader.StartRoutine(loader.LoadAsynchronously("NoSuchScene"));
    lost.Seconds(1.0);
    EXPECT_EQ(lost.scene(), kHubScene.name);
    EXPECT_TRUE(lost.world->log().Contains("Scene not found: NoSuchScene"));

    HubWorld again;
    NewLoader::instance(*again.world)->LoadNewMenu();
    again.Frame();
    EXPECT_TRUE(again.Object("LoadingCanvas").activeSelf());
    // The hub is loaded over itself, so the scene name cannot show when the load is done. The
    // canvas turning hidden can, because the new hub hides its own at the start.
    for (int frame = 0; frame < 60 && again.Object("LoadingCanvas").activeSelf(); ++frame) {
        again.Frame();
    }
    EXPECT_FALSE(again.Object("LoadingCanvas").activeSelf()) << "a new hub, its canvas hidden";
    EXPECT_EQ(again.scene(), kHubScene.name);
}

TEST(NewLoader, FindsObjectsShownOrNotAndHidesALeftShownCanvasAtSceneStart) {
    World world(QuietWorldOptions(1));
    world.scenes().Register("Menu", 0, [](World& w) {
        // Left shown here so that the loader has something to hide at the start of the scene.
        MakeCanvas(w, "LoadingCanvas", 10);
        w.CreateObject("Hidden")->SetActive(false);
        w.CreateObject("NewLoader")->AddComponent<NewLoader>();
    });
    world.scenes().Register("Next", 4, [](World& w) { w.CreateObject("Next"); });
    world.scenes().LoadScene("Menu");
    world.Tick(kRoundFrame);
    // Two ticks, so the scene has been loaded and its objects have started before the loader is
    // asked for anything.
    world.Tick(kRoundFrame);
    NewLoader& loader = *NewLoader::instance(world);
    ASSERT_NE(loader.FindObject("LoadingCanvas"), nullptr);
    EXPECT_FALSE(loader.FindObject("LoadingCanvas")->activeSelf());
    EXPECT_NE(loader.FindObject("Hidden"), nullptr);
    EXPECT_EQ(loader.FindObject("Nowhere"), nullptr);

    // With no controller on the canvas the loader runs the load itself.
    loader.StartRoutine(loader.LoadAsynchronouslyIndex(4));
    // The 4 is the index that "Next" was registered under, not its place in the list: only two
    // scenes exist here.
    for (int frame = 0; frame < 10 && !world.Find("Next"); ++frame) world.Tick(kRoundFrame);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Next");
}

// A hub to round load, by the continue button and the pre-game's PLAY: the bar fills over at
// least five frames and the round is playing as soon as it has come in.
TEST(NewLoader, TheHubToRoundLoadShowsFiveFramesOfFillingThenPlays) {
    HubWorld hub;
    std::vector<float> shown;
    hub.world->CreateObject("Watcher")->AddComponent<BarWatcher>()->bars = &shown;
    hub.Tap("LastPlayedButton");
    hub.AwaitGlide();
    hub.Tap("PreGamePlay");
    // Stops on the frame where the scene changes, so the last value noted is the bar of the hub's
    // final frame.
    for (int frame = 0; frame < 120 && hub.scene() == kHubScene.name; ++frame) hub.Frame();
    int filling = 0;
    float before = 0.0f;
    for (float bar : shown) {
        if (bar > before) ++filling;
        before = bar;
    }
    EXPECT_GE(filling, 5);
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // A single frame in the new scene has to be enough for the round to be playing.
    hub.Frame();
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_EQ(GameManager::instance(*hub.world)->gamestate, eGameState::playing);
}

TEST(DontDestory, OnlyTheMarkedObjectOutlivesTheSceneLoad) {
    World world(QuietWorldOptions(1));
    world.scenes().Register("A", 0, [](World& w) {
        w.CreateObject("Kept")->AddComponent<DontDestory>();
        w.CreateObject("Left");
    });
    world.scenes().Register("B", 1, [](World&) {});
    world.scenes().LoadScene("A");
    world.Tick(kRoundFrame);
    // The second tick gives DontDestory its start before "B" is asked for, so that the object is
    // already marked when "A" is cleared away.
    world.Tick(kRoundFrame);
    world.scenes().LoadScene("B");
    world.Tick(kRoundFrame);
    EXPECT_NE(world.Find("Kept"), nullptr);
    EXPECT_EQ(world.Find("Left"), nullptr);
}

TEST(LoadScene, SaysWhereItGoesThenEndsInTheHub) {
    RoundWorld round;
    round.Load(kLoadScene.name);
    GameObject* title = round.world->Find("ReturnTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Returning to the hub");
    // No input is given: the scene has to go on to the hub by itself within the limit of 4.0, and
    // RunUntil reports whether it did.
    EXPECT_TRUE(round.RunUntil(
        [&] { return round.world->scenes().GetActiveScene().name == kHubScene.name; }, 4.0));
}

}  // namespace
}  // namespace calcora
