/*
 * Checks the stage page of the hub: which stage buttons can be used, how the markers look, and
 * what choosing a stage stores. Most tests create a hub with a stored unlock bound, move the
 * camera to the story section and then read the page's buttons by object name. Stages are
 * addressed by a campaign index from 0 to 23, which splits into a chapter (index / 8) and a stage
 * (index % 8). Watch the base of each number: object names and StoryBox stages count from one,
 * stored preferences from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "progress/save_load.h"
#include "story/story_box.h"
#include "story/story_stage.h"
#include "story/story_stage_star.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using hub_test::HubWorld;

constexpr const char* kChapterNames[] = {"Easy", "Medium", "Hard"};

// Turns a campaign index into the object's name: 10 gives chapter 10 / 8 = 1 and stage 10 % 8 + 1
// = 3, so "MediumStage3". The index must lie in 0 to 23, or the chapter lookup leaves the array.
std::string StageName(int campaignIndex) {
    return std::string(kChapterNames[campaignIndex / 8]) + "Stage" +
           std::to_string(campaignIndex % 8 + 1);
}

// The hub with the stage page shown, as the story section shows it.
struct StagePage {
    // An empty newLevel stands for a player with no stored bound. The frame after the camera move
    // lets the hub act on it before a test reads the page.
    explicit StagePage(std::optional<int> newLevel) : hub(newLevel) {
        hub.rig().MoveCameraToStory();
        hub.Frame();
    }
    StoryStage& page() const { return *hub.Object("StoryCanvas").GetComponent<StoryStage>(); }
    Button& button(int campaignIndex) const {
        return *hub.Object(StageName(campaignIndex)).GetComponent<Button>();
    }
    // Gives only how many buttons are open, not which, so the caller also checks the first button
    // past the count.
    int usable() const {
        int n = 0;
        for (int i = 0; i < StoryStage::kStages; ++i) n += button(i).interactable ? 1 : 0;
        return n;
    }
    HubWorld hub;
};

TEST(StageUnlock, OpensEveryStageUpToTheStoredBound) {
    struct Case {
        std::optional<int> newLevel;
        int usable;  // buttons 0 to usable - 1
    };
    // A bound of n opens n + 1 stages, so 8 opens 9. An absent bound acts like 0, -1 opens the
    // whole campaign, and a bound past the last stage, such as 40, stops at 24.
    const Case cases[] = {
        {std::nullopt, 1}, {0, 1},   {1, 2},   {8, 9},  // all of chapter 1 and Medium stage 1
        {-1, 24},          {23, 24}, {40, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newLevel ? std::to_string(*c.newLevel) : "absent");
        StagePage stages(c.newLevel);
        ASSERT_EQ(stages.page().Levels.size(), 24u);
        EXPECT_EQ(stages.usable(), c.usable);
        // With 24 usable there is no next button to look up.
        if (c.usable < 24) {
            EXPECT_FALSE(stages.button(c.usable).interactable);
        }
    }
}

TEST(StageUnlock, TheDeveloperSwitchAndKeyOpenEverything) {
    StagePage stages(std::nullopt);
    stages.page().unlockall = true;
    // The page was enabled when the hub was set up, before the switch was set, so it has to work
    // out its buttons again.
    stages.page().OnEnable();
    EXPECT_EQ(stages.usable(), 24);

    StagePage keyed(std::nullopt);
    keyed.hub.world->input().developerKeys = true;
    keyed.hub.world->input().PressKey(Key::U);
    keyed.hub.Frame();
    EXPECT_EQ(keyed.usable(), 24);
}

TEST(StageMarkers, TakeTheirColourFromTheStarsAndWhetherTheStageIsOpen) {
    struct Case {
        int campaignIndex;
        int stars;
        glm::vec4 colour;
        bool lit;
    };
    const glm::vec4 cyan{0, 1, 1, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    const glm::vec4 orange{1, 0.4f, 0.1f, 1};
    // The bound of 3 below opens indices 0 to 3. An open stage is cyan with three stars, green
    // with one or two and white with none; 4 and 9 are closed and stay orange, even though 9 has
    // three stars.
    const Case cases[] = {
        {0, 3, cyan, true},    {1, 2, green, true},   {2, 1, green, true}, {3, 0, white, true},
        {4, 0, orange, false}, {9, 3, orange, false},  // a closed stage's stars show on its button,
                                                       // not its marker
    };
    // Stars saved, as finished rounds leave them, and then the hub loaded again.
    HubWorld hub(3);
    SaveLoad::Load(*hub.world);
    for (const Case& c : cases) {
        // The chapter counts from zero and the stage from one: index 9 becomes chapter 1, stage 2.
        StoryBox::SetStars(*hub.world, c.stars, c.campaignIndex / 8, c.campaignIndex % 8 + 1);
    }
    SaveLoad::Save(*hub.world);
    hub.Load(kHubScene.name);
    hub.rig().MoveCameraToStory();
    hub.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(StageName(c.campaignIndex));
        GameObject& marker = hub.Object(StageName(c.campaignIndex));
        EXPECT_EQ(marker.GetComponent<Image>()->color, c.colour);
        EXPECT_EQ(marker.GetComponent<StoryStageStar>()->pulse().intensity > 0.0f, c.lit);
        int full = 0;
        for (int i = 1; i <= 3; ++i) {
            const Image* slot = marker.Find("Star" + std::to_string(i))->GetComponent<Image>();
            // A slot without a sprite counts as not full.
            full += slot->sprite && slot->sprite->name == "Sprites/HUD/StarFull" ? 1 : 0;
        }
        EXPECT_EQ(full, c.stars);
    }
    // The path to an open stage is drawn open, the one to a closed stage closed.
    const auto* third = hub.Object(StageName(2)).GetComponent<StoryStageStar>();
    // A marker's line is the path that leaves it, so its colour depends on the next stage. Index 2
    // leads to 3, which is open; index 3 is open itself, but leads to the closed 4.
    const auto* fourth = hub.Object(StageName(3)).GetComponent<StoryStageStar>();
    EXPECT_EQ(third->line.get()->color, third->Unlocked);
    EXPECT_EQ(fourth->line.get()->color, fourth->Locked);
}

TEST(StageMarkers, PulseDownToDarkThenSwingBetweenZeroAndPointSix) {
    MarkerPulse pulse{.intensity = 0.6f, .increase = false, .decrease = true};
    int steps = 0;
    while (!pulse.increase) {
        pulse.Step();
        ++steps;
    }
    // 134 falls take 0.6 to -0.003. Step 135 makes the turn and already adds a rise of 0.006,
    // leaving 0.003.
    EXPECT_EQ(steps, 135) << "0.6 falls by 0.0045 a frame, then the turn";
    EXPECT_NEAR(pulse.intensity, 0.6f - 134 * 0.0045f + 0.006f, 1e-4f) << "it turns on the way";
    float highest = 0.0f, lowest = 1.0f;
    // A rise takes about 100 frames and a fall about 134, so 600 frames hold more than two full
    // swings.
    for (int i = 0; i < 600; ++i) {
        pulse.Step();
        highest = std::max(highest, pulse.intensity);
        lowest = std::min(lowest, pulse.intensity);
    }
    // Each bound may be passed by up to one step, so the tolerances lie just above the rise of
    // 0.006 and the fall of 0.0045.
    EXPECT_NEAR(highest, 0.6f, 0.007f);
    EXPECT_NEAR(lowest, 0.0f, 0.005f);

    MarkerPulse closed{};
    closed.Step();
    EXPECT_EQ(closed.intensity, 0.0f) << "a closed stage's light stays dark";
}

TEST(StoryBoxes, NumberTheCampaignFromOne) {
    struct Case {
        int difficulty, stage, level;
    };
    // The level is (difficulty - 1) * 8 + stage, so difficulty 2, stage 1 gives 9; the array index
    // is one less.
    const Case cases[] = {{1, 1, 1}, {1, 8, 8}, {2, 1, 9}, {3, 8, 24}};
    for (const Case& c : cases) {
        const StoryBox box(c.difficulty, c.stage);
        EXPECT_EQ(box.GetStoryLevel(), c.level);
        EXPECT_EQ(box.GetStoryLevelArray(), c.level - 1);
    }
    HubWorld hub;
    SaveLoad::Load(*hub.world);
    // SetStars counts difficulty from zero, unlike the constructor above, so 7 ends up under 2.
    StoryBox::SetStars(*hub.world, 2, 7, 4);  // any difficulty past Medium is Hard
    EXPECT_EQ(StoryBox::GetStars(*hub.world, 2, 4), 2);
    StoryBox::SetStars(*hub.world, 3, 0, 9);  // no ninth stage: nothing written
    EXPECT_EQ(StoryBox::GetStars(*hub.world, 0, 9), 0);
}

TEST(StageChoice, StoresTheStageWithinItsChapterAndPlaysIt) {
    StagePage stages(-1);
    stages.hub.AwaitGlide();
    // Another mode is stored first, so that reading 1 later proves the choice wrote it.
    stages.hub.world->prefs().SetInt(keys::kMode, 3);
    // Index 10 is stored zero-based within its chapter: level 10 % 8 = 2 and difficulty 10 / 8 =
    // 1.
    stages.button(10).Press();  // Medium stage 3
    const Prefs& prefs = stages.hub.world->prefs();
    EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 2);
    EXPECT_EQ(prefs.GetInt(keys::kDifficulty), 1);
    EXPECT_EQ(prefs.GetInt(keys::kMode), 1);
    stages.hub.AwaitGlide();
    stages.hub.Tap("PreGamePlay");
    stages.hub.AwaitLoad();
    EXPECT_EQ(stages.hub.scene(), kGameScene.name);
}

TEST(StageChoice, AClosedStageCannotBeChosen) {
    StagePage stages(std::nullopt);
    stages.hub.Tap(StageName(1));
    // The key was absent from the start, so its absence shows that the tap stored nothing.
    EXPECT_FALSE(stages.hub.world->prefs().HasKey(keys::kLevelToLoad));
    EXPECT_EQ(stages.hub.scene(), kHubScene.name);
}

}  // namespace
}  // namespace calcora
