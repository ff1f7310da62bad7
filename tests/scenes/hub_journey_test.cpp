#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <vector>

#include "bot/hub_walker.h"
#include "bot/reachable_control.h"
#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "progress/progress_keepers.h"
#include "questions/number_redeal.h"
#include "support/hub_world.h"
#include "support/menus_world.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using hub_test::HubWorld;
using menus_test::MenusWorld;
using test_support::ScratchDir;

// A player's first visit, by taps alone: from the hub through the game modes and the story
// section to the first Easy stage, and past the choice of a character into the round scene.
TEST(HubJourney, FromTheHubToTheFirstStoryStageByTaps) {
    HubWorld hub;
    hub.Tap("PlayButton");
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kGamemodePos);

    hub.Tap("StoryCardPlay");
    ASSERT_TRUE(hub.Object("LegacyMenu").activeInHierarchy());
    hub.Tap("ChooseStage");
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kStoryPos);
    EXPECT_EQ(hub.rig().CheckClosest(), 0) << "the story section opens at the Easy station";
    EXPECT_FALSE(hub.Object("GameModeCanvas").activeSelf());

    hub.Tap("EasyStage1");
    const Prefs& prefs = hub.world->prefs();
    EXPECT_EQ(prefs.GetInt(keys::kMode), 1);
    EXPECT_EQ(prefs.GetInt(keys::kDifficulty), 0);
    EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
    hub.AwaitGlide();
    EXPECT_EQ(hub.cameraAt(), MovingCamera::kPreGamePos);
    hub.Tap("PreGamePlay");
    hub.AwaitLoad();
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_FALSE(GroundCubes(*hub.world).empty()) << "the stage's board stands";
}

// A returning player continues with the highest open stage from the home screen.
TEST(HubJourney, ContinueFromHomePlaysTheHighestOpenStage) {
    HubWorld hub(11);
    hub.Tap("LastPlayedButton");
    hub.AwaitGlide();
    hub.Tap("PreGamePlay");
    hub.AwaitLoad();
    EXPECT_EQ(hub.scene(), kGameScene.name);
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kDifficulty), 1);
    EXPECT_EQ(hub.world->prefs().GetInt(keys::kLevelToLoad), 3);
}

// The endless modes start from their submenus at the chosen difficulty, past the choice of a
// character.
TEST(HubJourney, TheOtherModesStartFromTheirSubmenus) {
    struct Case {
        const char* card;
        const char* choice;
        int mode;
        int difficulty;
        SceneName scene;
    };
    const Case cases[] = {
        {"TimeAttackCardPlay", "TimeAttackMenuHARD", 3, 2, kGameScene},
        {"ArenaCardPlay", "ArenaMenuMEDIUM", 2, 1, kArenaScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        HubWorld hub;
        hub.world->prefs().SetInt(keys::k3Score, 900);
        hub.Tap("PlayButton");
        hub.AwaitGlide();
        hub.Tap(c.card);
        hub.Tap(c.choice);
        const Prefs& prefs = hub.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kMode), c.mode);
        EXPECT_EQ(prefs.GetInt(keys::kDifficulty), c.difficulty);
        EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
        EXPECT_EQ(prefs.GetInt(keys::k3Score), c.mode == 3 ? 0 : 900)
            << "a time attack is a new run";
        hub.AwaitGlide();
        hub.Tap("PreGamePlay");
        hub.AwaitLoad();
        EXPECT_EQ(hub.scene(), c.scene.name);
    }
}

// A first start played by the bot, by taps alone: the hub's opening, the story section, the Easy
// station's first stage, the boy with a typed name, the round to its clear, MENU back to the
// hub, which then has the next stage open, the stars of the cleared one and the next stage on
// its continue button. Music switched off in the options stays off when the game starts again
// on the same data folder.
TEST(HubJourney, TheBotGoesFromAFirstStartThroughAStageClearBackToTheHub) {
    ScratchDir folder;
    {
        MenusWorld hub(std::nullopt, folder.path());
        CreateProgressKeepers(*hub.world);
        HubWalker::Options options;
        options.seed = 3;
        options.route = HubWalker::Route::Stages;
        options.gender = 1;
        options.name = "Robin";
        HubWalker walker(options);
        int rights = 0;
        walker.onAnswer = [&rights](const std::string&, bool right) { rights += right ? 1 : 0; };

        std::vector<MovingCamera::Section> sections;
        bool easyStation = false;
        for (int frame = 0; frame < 60 * 60 * 10 && !walker.backInHub() && !walker.givenUp();
             ++frame) {
            walker.Step(*hub.world);
            hub.Frame();
            if (hub.scene() != kHubScene.name || walker.leftRound()) continue;
            const MovingCamera::Section now = hub.rig().current();
            if (sections.empty() || sections.back() != now) sections.push_back(now);
            if (hub.rig().atLegacy && hub.rig().CheckClosest() == 0) easyStation = true;
        }
        using Section = MovingCamera::Section;
        EXPECT_EQ(sections, (std::vector<Section>{Section::Main, Section::Gamemode, Section::Legacy,
                                                  Section::PreGame}));
        EXPECT_TRUE(easyStation);
        ASSERT_TRUE(walker.outcome().has_value()) << "the round did not end";
        EXPECT_EQ(walker.outcome()->rfind("stage-clear", 0), 0u) << *walker.outcome();
        EXPECT_GT(rights, 0);
        ASSERT_TRUE(walker.backInHub()) << "MENU on the stage-clear screen leads to the hub";

        const Prefs& prefs = hub.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kGender), 1);
        EXPECT_EQ(prefs.GetString(keys::kPlayerName), "Robin");
        EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
        EXPECT_EQ(prefs.GetInt(keys::kNewLevel), 1);

        hub.AwaitOpening();
        EXPECT_EQ(hub.Object("HighestPlayed").GetComponent<Text>()->text, "Chapter 1 | Stage 2");
        hub.Tap("PlayButton");
        hub.AwaitGlide();
        hub.Tap("StoryCardPlay");
        hub.Tap("ChooseStage");
        hub.AwaitGlide();
        EXPECT_TRUE(hub.Object("EasyStage2").GetComponent<Button>()->interactable);
        EXPECT_FALSE(hub.Object("EasyStage3").GetComponent<Button>()->interactable);
        int full = 0;
        for (const char* slot : {"Star1", "Star2", "Star3"}) {
            const Image* star = hub.Object("EasyStage1").Find(slot)->GetComponent<Image>();
            full += star->sprite && star->sprite->name == "Sprites/HUD/StarFull" ? 1 : 0;
        }
        EXPECT_GE(full, 1) << "a cleared stage has at least one star";
        const glm::vec4 marker = hub.Object("EasyStage1").GetComponent<Image>()->color;
        EXPECT_TRUE(marker == glm::vec4(0, 1, 0, 1) || marker == glm::vec4(0, 1, 1, 1))
            << "the cleared stage's marker is green or cyan";

        // The stations settle after the glide there; section buttons wait for the camera.
        ASSERT_TRUE(hub.RunUntil([&] { return !hub.rig().moveMe; }, 2.0));
        hub.Tap("HomeButton");
        hub.AwaitGlide();
        hub.OpenOptionsBar();
        ASSERT_TRUE(hub.music().isPlaying());
        hub.Tap("MusicSwitch");
        EXPECT_FALSE(hub.music().isPlaying()) << "the music stops at the tap";
        hub.world->Quit();  // closing the window
    }
    MenusWorld again(std::nullopt, folder.path());
    EXPECT_EQ(again.world->prefs().GetInt(keys::kBackgroundMusic), 0);
    EXPECT_FALSE(again.music().isPlaying()) << "the music stays off after a restart";
    EXPECT_EQ(again.Object("HighestPlayed").GetComponent<Text>()->text, "Chapter 1 | Stage 2");
}

// The highest open stage in another chapter: the bot drags the stations over to it, as a
// player must, before its marker is on screen to tap.
TEST(HubJourney, TheBotDragsToTheChapterOfTheHighestOpenStage) {
    struct Case {
        int newLevel;
        int difficulty, stage;
    };
    for (const Case& c : {Case{9, 1, 1}, Case{21, 2, 5}}) {
        SCOPED_TRACE(c.newLevel);
        HubWorld hub(c.newLevel);
        HubWalker::Options options;
        options.route = HubWalker::Route::Stages;
        HubWalker walker(options);
        const bool reached = hub.RunUntil(
            [&] {
                walker.Step(*hub.world);
                return hub.rig().current() == MovingCamera::Section::PreGame;
            },
            60.0);
        ASSERT_TRUE(reached);
        EXPECT_EQ(hub.world->prefs().GetInt(keys::kDifficulty), c.difficulty);
        EXPECT_EQ(hub.world->prefs().GetInt(keys::kLevelToLoad), c.stage);
    }
}

}  // namespace
}  // namespace calcora
