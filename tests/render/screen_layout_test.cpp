// Every screen of the game holds at every window shape it is played in, from 4:3 to 21:9 and a
// phone held upright: no two controls over each other, nothing out of the window, no text cut
// (measured with the font the client draws with); and every text stands out from what is
// behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/cube_node.h"
#include "flow/game_manager.h"
#include "flow/scene_names.h"
#include "hud/hud_button_script.h"
#include "menus/moving_camera.h"
#include "menus/start_up.h"
#include "platform/camera.h"
#include "platform/render/text_fonts.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "questions/number_redeal.h"
#include "render/contrast_check.h"
#include "render/layout_check.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundKeys;
using round_test::RoundWorld;

// 4:3, 16:9 at two sizes, 21:9, a phone held upright, and a square window between the two.
const Screen kWindows[] = {{800, 600},   {1280, 720}, {1920, 1080},
                           {2560, 1080}, {720, 1280}, {1080, 1080}};

// A game in a window of one shape, walked from screen to screen as a player would.
class Walk {
  public:
    // The window shape is set before a scene is loaded, since Play and Hub load theirs later. The
    // fonts are only borrowed and must outlive the Walk.
    Walk(Screen screen, TextFonts& text) : text_(text) { round_.world->screen() = screen; }
    World& world() { return *round_.world; }
    TextFonts& fonts() { return text_; }

    // Mode 2 loads the arena scene and every other mode the game scene, so time attack, mode 3,
    // shares its scene with the story.
    void Play(const RoundKeys& keys) {
        round_.Play(keys, keys.mode == 2 ? kArenaScene.name : kGameScene.name);
    }
    void Hub() {
        round_.Load(kHubScene.name);
        // The hub is usable only once its opening has finished, so up to 3 seconds are run until
        // StartUp says so. While no StartUp is found the condition stays false and the wait goes
        // on.
        round_.RunUntil(
            [&] {
                const StartUp* opening = world().FindObjectOfType<StartUp>();
                return opening && opening->StartUpDone;
            },
            3.0);
    }
    // Being found is not being on screen: Shown asks activeInHierarchy as well, and the
    // chapter-complete card is found here before it is switched on.
    GameObject* Find(const char* name) { return world().Find(name, true); }
    bool Shown(const char* name) {
        const GameObject* object = Find(name);
        return object && object->activeInHierarchy();
    }
    // A tap on the middle of the control, then the frames to let what it opens settle.
    void Tap(const char* name, double settle = 0.5) {
        // The control's rectangle is read at the moment of the tap, so one journey fits every
        // window shape. A missing control fails the test but leaves only this function; the
        // journey goes on to its next step.
        GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        world().input().Tap(object->GetComponent<RectTransform>()->ScreenRect().center());
        round_.Seconds(settle);
    }
    // The hub's sections are reached by a moving camera. The wait is the length of its glide and
    // 0.3 seconds more, so that the controls stand still before they are measured or tapped.
    void Glide(const char* name) { Tap(name, MovingCamera::kSectionGlide + 0.3); }
    void Seconds(double seconds) { round_.Seconds(seconds); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return round_.RunUntil(done, seconds);
    }
    // A story stage talks first: taps the lines away and waits out the count-down.
    void TalkThrough() {
        // At most 30 taps of 0.4 seconds each, 12 seconds in all, so a dialogue that never closes
        // can't hang the test. In an 800 x 600 window the tap lands at 400, 240.
        for (int taps = 0; taps < 30 && Shown("StoryboardParent"); ++taps) {
            world().input().Tap({world().screen().width * 0.5f, world().screen().height * 0.4f});
            round_.Seconds(0.4);
        }
        round_.Seconds(4.0);
    }
    // Needs a round to have been loaded with Play, since the instance is dereferenced unchecked;
    // the hub journeys don't call it.
    HUDButtonScript& hud() { return *HUDButtonScript::instance(world()); }

    // A screen whose texts move through the window (the credits) is checked for contrast only.
    void Check(const std::string& screen, bool still = true) {
        // An achievement's pop-up lies over everything for a moment, then goes.
        round_.RunUntil([&] { return !Shown("AchievementPopup"); }, 10.0);
        const Screen& s = world().screen();
        SCOPED_TRACE(screen + " at " + std::to_string(s.width) + " x " + std::to_string(s.height));
        // Faults are added without stopping, so one run lists all that is wrong with a screen and
        // the journey still goes on to the next one.
        if (still) {
            for (const std::string& fault : LayoutFaults(world(), text_)) ADD_FAILURE() << fault;
        }
        // The scene's colours are gathered anew for each check, as they depend on the scene that
        // is loaded and on its board at that moment.
        for (const std::string& fault : ContrastFaults(world(), text_, SceneColours()))
            ADD_FAILURE() << fault;
    }
    // What the 3D scene shows behind the screens: the sky and the tops of the board's cubes.
    std::vector<glm::vec3> SceneColours() {
        // Alpha is dropped and each colour is kept once, by exact comparison. A board of forty
        // cubes in two colours under a third colour of sky gives three entries; a cube of the
        // sky's colour adds none. With no camera and no cubes the list is empty.
        std::vector<glm::vec3> colours;
        if (const Camera* camera = Camera::main(world()))
            colours.push_back(glm::vec3(camera->backgroundColor));
        for (CubeNode* cube : GroundCubes(world())) {
            const GameObject* top = cube->gameObject().Find("OBJ");
            const auto* renderer = top ? top->GetComponent<MeshRenderer>() : nullptr;
            // A cube without an OBJ child, a renderer or a material has no colour to give and is
            // passed over.
            if (!renderer || !renderer->material) continue;
            const glm::vec3 colour(renderer->material->color);
            if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
        return colours;
    }

  private:
    // Each Walk owns its game, which lets the match lobby run a host and a guest side by side in
    // one process.
    RoundWorld round_{3};
    TextFonts& text_;
};

// A failed ASSERT inside walk returns from that function alone: the rest of the journey is skipped
// for this window, and the other windows and journeys still run.
struct Journey {
    const char* name;
    std::function<void(Walk&)> walk;
};

// Within a journey the order matters, as each screen is opened from the one before. Assert that a
// new screen is shown before checking it: Check measures whatever is on screen, so a tap that
// opened nothing would otherwise pass under the wrong name.
const Journey kJourneys[] = {
    {"story round",
     [](Walk& w) {
         w.Play({.mode = 1, .difficulty = 0, .stage = 0});
         ASSERT_TRUE(w.RunUntil([&] { return w.Shown("DialogueBox"); }, 6.0));
         w.Seconds(0.5);
         w.Check("the dialogue");
         w.TalkThrough();
         w.Check("the story HUD");
         w.Tap("QuestionChip", 1.0);
         ASSERT_TRUE(w.hud().bIsQnsShown);
         w.Check("the question");
         w.Tap("QuestionPanel", 1.0);
         w.Tap("HelpButton");
         ASSERT_TRUE(w.Shown("Help"));
         w.Check("the help");
         w.Tap("HelpClose");
         w.Tap("PauseButton", 1.0);
         ASSERT_TRUE(w.Shown("PausedTitle"));
         w.Check("the pause menu");
     }},
    {"pause pages",
     [](Walk& w) {
         w.Play({.mode = 1, .difficulty = 0, .stage = 1});
         w.TalkThrough();
         w.Tap("PauseButton", 1.0);
         w.Tap("PauseHelp", 1.0);
         ASSERT_TRUE(w.Shown("PauseTutorial"));
         w.Check("the tutorial's first page");
         w.Tap("PauseTutorialNext");
         w.Check("the tutorial's second page");
         w.Tap("PauseTutorialClose", 1.0);
         w.Tap("PauseSettings", 1.0);
         ASSERT_TRUE(w.Shown("SettingsPanel"));
         w.Check("the round's settings");
     }},
    {"story outcomes",
     [](Walk& w) {
         w.Play({.mode = 1, .difficulty = 0, .stage = 0});
         w.TalkThrough();
         // The outcome is called for directly, without playing the stage to its end. The reward
         // comes up first and has to be closed before the stage clear itself can be checked.
         w.hud().StageClear();
         w.Seconds(1.0);
         ASSERT_TRUE(w.Shown("ExpReward"));
         w.Check("the stage clear with its reward");
         w.Tap("ExpRewardClose", 1.0);
         w.Check("the stage clear");
         // The card between a chapter's last stage and the next chapter, with its longest line.
         GameObject* chapter = w.Find("ChapterComplete");
         ASSERT_NE(chapter, nullptr);
         w.Find("ChapterCompleteText")->GetComponent<Text>()->text =
             GameManager::ChapterCompleteLine(3);
         chapter->SetActive(true);
         w.Seconds(0.5);
         w.Check("the chapter-complete card");
     }},
    {"game over",
     [](Walk& w) {
         w.Play({.mode = 1, .difficulty = 0, .stage = 3});
         w.TalkThrough();
         w.hud().StageFailed();
         w.Seconds(1.0);
         ASSERT_TRUE(w.Shown("StageFailed"));
         w.Check("the stage failed");
     }},
    {"time attack",
     [](Walk& w) {
         w.Play({.mode = 3, .difficulty = 0, .stage = 0});
         w.Seconds(5.0);
         w.Check("the time-attack HUD");
         w.hud().DisplayQnsScreenAlways();
         w.Seconds(1.0);
         w.Check("the time-attack question");
         // The same call ends both endless modes, but what it brings up differs: the ClearEndless
         // panel here, the CoinReward in the arena.
         w.hud().ClearEndless();
         w.Seconds(1.0);
         ASSERT_TRUE(w.Shown("ClearEndless"));
         w.Check("the time-attack end");
     }},
    {"arena",
     [](Walk& w) {
         w.Play({.mode = 2, .difficulty = 0, .stage = 0});
         w.Seconds(5.0);
         w.Check("the arena HUD");
         w.hud().DisplayQnsScreenAlways();
         w.Seconds(1.0);
         w.Check("the arena's target");
         w.hud().ClearEndless();
         w.Seconds(1.0);
         ASSERT_TRUE(w.Shown("CoinReward"));
         w.Check("the arena end");
     }},
    {"hub",
     [](Walk& w) {
         w.Hub();
         w.Check("the hub's home");
         w.Tap("DailyButton", 1.0);
         w.Check("the daily tasks");
         // A second tap on the same button puts the daily tasks away before the options are
         // opened.
         w.Tap("DailyButton", 1.0);
         w.Tap("OptionsButton", 1.0);
         w.Check("the options");
         w.Tap("CreditsButton", 2.0);
         w.Check("the credits", false);
     }},
    {"hub sections",
     [](Walk& w) {
         w.Hub();
         w.Glide("PlayButton");
         ASSERT_TRUE(w.Shown("GameModeCanvas"));
         w.Check("the game modes");
         w.Tap("StoryCardPlay");
         ASSERT_TRUE(w.Shown("LegacyMenu"));
         w.Check("the story menu");
         w.Glide("ChooseStage");
         ASSERT_TRUE(w.Shown("StoryBackButton"));
         w.Check("the story's stages");
         // Back to the home section first, where the last-played button is tapped.
         w.Glide("HomeButton");
         w.Glide("LastPlayedButton");
         ASSERT_TRUE(w.Shown("PreGameCanvas"));
         w.Check("the pre-game choice");
     }},
    {"match lobby",
     [](Walk& w) {
         // Two games of one shape on a loopback port of their own, the host and the guest.
         std::random_device seed;
         // One port is drawn for both sides, from 20000 to 60000 inclusive, so that test runs at
         // the same time on one machine seldom meet on it.
         const int port = std::uniform_int_distribution<int>(20000, 60000)(seed);
         Walk guest(w.world().screen(), w.fonts());
         // The port and the bind address are set before the lobby is opened, so that they are in
         // place when the host starts to listen.
         for (Walk* side : {&w, &guest}) {
             side->Hub();
             side->world().settings().Set("network_port", port);
             side->world().settings().Set("network_bind", "127.0.0.1");
             side->Glide("PlayButton");
             side->Tap("ArenaCardPlay");
         }
         w.Glide("HostMatch");
         ASSERT_TRUE(w.Shown("MatchLobby"));
         w.Check("the host's lobby");
         guest.Glide("JoinMatch");
         guest.Find("MatchAddressField")
             ->GetComponent<InputField>()
             ->SetText("127.0.0.1:" + std::to_string(port));
         guest.Seconds(0.1);
         guest.Check("the guest's lobby");
         // No settling time here: Tap would run the guest alone while the host stood still. The
         // loop below moves both games on in turn until each shows the other's tag.
         guest.Tap("MatchConnect", 0.0);
         // The link keeps to real time.
         for (int i = 0; i < 1000 && !(w.Shown("MatchOtherTag") && guest.Shown("MatchOtherTag"));
              ++i) {
             // Each pass is one frame of both games and at least 2 milliseconds of real time. The
             // 1000 passes allow about 16.7 seconds of game time; without the sleep they could be
             // used up before the sockets had delivered anything.
             w.Seconds(1.0 / 60.0);
             guest.Seconds(1.0 / 60.0);
             std::this_thread::sleep_for(std::chrono::milliseconds(2));
         }
         ASSERT_TRUE(w.Shown("MatchOtherTag") && guest.Shown("MatchOtherTag"));
         ASSERT_TRUE(w.Shown("MatchStart"));
         w.Check("the host's lobby with the guest");
         guest.Check("the guest's lobby with the host");
     }},
    {"hub rooms",
     [](Walk& w) {
         w.Hub();
         w.Glide("ShopButton");
         ASSERT_TRUE(w.Shown("ShopCanvas"));
         w.Check("the shop");
         w.Glide("PowerUpsTab");
         w.Check("the shop's power-ups");
         w.Glide("AchievementButton");
         ASSERT_TRUE(w.Shown("AchievementCanvas"));
         w.Check("the trophies");
         w.Glide("LeaderboardButton");
         ASSERT_TRUE(w.Shown("LeaderboardCanvas"));
         w.Check("the scores");
     }},
};

TEST(ScreenLayout, EveryScreenHoldsAtEveryWindowShape) {
    // One set of fonts serves all the walks and is declared outside the loops so that it outlives
    // them. Without the font no text could be measured, so the test stops at once.
    TextFonts text;
    ASSERT_TRUE(text.ok()) << "the client's font is not installed";
    for (const Journey& journey : kJourneys) {
        for (const Screen& screen : kWindows) {
            SCOPED_TRACE(journey.name);
            // A fresh game for each pair of journey and window, 60 in all from ten journeys and
            // six shapes, so no journey depends on where another ended.
            Walk walk(screen, text);
            journey.walk(walk);
        }
    }
}

}  // namespace
}  // namespace calcora
