/*
 * Tests achievements from the stored numbers up to the screens that show them. The tests build
 * small worlds in which a controller advances achievements by name, saves progress and a rewarded
 * mark in the preferences, pays coins and experience, and opens a pop-up. Further groups cover
 * reading the shipped list, how the shared instance of a world is found, made or lost, and the
 * list and menu that display the results. Preferences belong to a world, and stored values have to
 * be set before a rig is built, because the controller reads them as it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/audio.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_clone.h"
#include "progress/achievement_controller.h"
#include "progress/achievement_display.h"
#include "progress/achievement_list.h"
#include "progress/achievement_menu.h"
#include "progress/achievement_window.h"
#include "progress/highscore_menu.h"
#include "progress/hub_fixture.h"
#include "progress/level_base.h"
#include "progress/save_load.h"

namespace calcora {
namespace {

using hub_test::Make;
using hub_test::MakeWorld;

// Derives the description and the icon path from the name, so a test can predict the pop-up's
// text, such as "Do Counter". After the move the name is read from the achievement, since the
// parameter no longer holds it.
Achievement Named(std::string name, int32_t target, float exp = 40.0f, int32_t coins = 120) {
    Achievement a;
    a.name = std::move(name);
    a.description = "Do " + a.name;
    a.icon = "Sprites/Achievements/" + a.name;
    a.requiredValue = target;
    a.expReward = exp;
    a.currencyReward = coins;
    return a;
}

// The achievement controller's object as a scene gives it: the pop-up panel (icon, title,
// description, experience and coin texts), a coin burst and an audio source.
struct Rig {
    GameObject* object = nullptr;
    AchievementController* controller = nullptr;
    AchievementDisplay* display = nullptr;
    ParticleSystem* burst = nullptr;
};

// Everything is created and wired inside one build scope, so the components find their fields and
// the list filled in when they start. By the time this returns, the controller has started and has
// read the stored progress.
Rig MakeRig(World& world, std::vector<Achievement> list) {
    World::BuildScope scope(world);
    Rig rig;
    rig.object = world.CreateObject("Achievements");
    GameObject* panel = world.CreateObject("Popup", rig.object);
    auto* icon = Make<Image>(world, "Icon", panel);
    // The title must stay the second child of the panel: it isn't handed to the display, and the
    // fixture's Title() also reads it by that position.
    Make<Text>(world, "Title", panel);
    rig.display = rig.object->AddComponent<AchievementDisplay>();
    rig.display->displayUI = panel;
    rig.display->iconn = icon;
    rig.display->displayDesc = Make<Text>(world, "Description", panel);
    rig.display->displayExp = Make<Text>(world, "Exp", panel);
    rig.display->displayCalc = Make<Text>(world, "Calc", panel);
    rig.burst = Make<ParticleSystem>(world, "Burst", rig.object);
    rig.display->particlesSystem = &rig.burst->gameObject();
    // In seconds. The fade test counts its ticks against this value.
    rig.display->displayTime = 2;
    rig.object->AddComponent<AudioSource>();
    rig.controller = rig.object->AddComponent<AchievementController>();
    rig.controller->achievements = std::move(list);
    return rig;
}

class AchievementTest : public ::testing::Test {
  protected:
    hub_test::ClockedWorld world_ = MakeWorld();
    World& w() { return *world_; }
    int Coins() { return w().prefs().GetInt(keys::kCoins); }
    float Exp() { return w().prefs().GetFloat(keys::kExperience); }
    // Keys are numbered from 1 in list order, so the achievement at index 0 is stored under number
    // 1. State() counts the same way.
    int Progress(int n) { return w().prefs().GetInt(keys::AchievementProgressKey(n)); }
    int State(int n) { return w().prefs().GetInt(keys::AchievementStateKey(n)); }
    Text* Title(const Rig& rig) {
        return rig.object->Find("Popup")->children()[1]->GetComponent<Text>();
    }
};

TEST_F(AchievementTest, CompletesOnceAtItsTargetWithRewardsAndPopUp) {
    // The extra entry in front puts Counter in slot 2, which shows that the keys follow the
    // position in the list.
    Rig rig = MakeRig(w(), {Named("Other", 1), Named("Counter", 3, 40.0f, 120)});
    // The rig created the object as "Achievements", so the controller has renamed it while
    // starting.
    EXPECT_EQ(rig.object->name(), "AchievementController");
    EXPECT_TRUE(rig.object->keptAcrossLoads());

    for (int step = 1; step <= 2; ++step) {
        rig.controller->UpdateAchievements("Counter", 1);
        EXPECT_EQ(Progress(2), step);
        EXPECT_EQ(State(2), 0);
        EXPECT_FALSE(rig.display->shown());
    }
    EXPECT_EQ(Coins(), 0);
    rig.controller->UpdateAchievements("Counter", 1);
    EXPECT_EQ(Progress(2), 3);
    EXPECT_EQ(State(2), 1);
    EXPECT_EQ(Coins(), 120);
    EXPECT_FLOAT_EQ(Exp(), 40.0f);
    EXPECT_TRUE(rig.display->shown());
    EXPECT_EQ(Title(rig)->text, "Counter");
    EXPECT_EQ(rig.display->displayDesc->text, "Do Counter");
    EXPECT_EQ(rig.display->displayCalc->text, "120");
    EXPECT_EQ(rig.display->displayExp->text, "40");
    EXPECT_EQ(rig.burst->playCount(), 1);
    // The burst lasts longer for a larger reward: 120 coins / 200 = 0.6 seconds.
    EXPECT_FLOAT_EQ(rig.burst->duration, 120.0f / 200.0f);
    EXPECT_TRUE(w().log().Contains("Achievement | 'Counter' with the value '1'"));

    // Advancing further neither raises the progress nor pays again.
    rig.controller->UpdateAchievements("Counter", 5);
    EXPECT_EQ(Progress(2), 3);
    EXPECT_EQ(Coins(), 120);
    EXPECT_FLOAT_EQ(Exp(), 40.0f);
    EXPECT_EQ(rig.burst->playCount(), 1);
    EXPECT_EQ(Progress(1), 0);
}

TEST_F(AchievementTest, StoredProgressAtTargetWithoutStatePaysOnceWithoutRising) {
    // Progress is at the target but the rewarded mark is missing. The two are stored separately,
    // so such an achievement counts as completed and is still owed its reward, which the next
    // advance pays.
    w().prefs().SetInt(keys::AchievementProgressKey(1), 3);
    Rig rig = MakeRig(w(), {Named("Counter", 3)});
    EXPECT_TRUE(rig.controller->achievements[0].isCompleted);
    rig.controller->UpdateAchievements("Counter", 1);
    // The advance adds nothing to a progress that is already at its target; it just settles the
    // reward and sets the mark.
    EXPECT_EQ(Progress(1), 3);
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(Coins(), 120);
    rig.controller->UpdateAchievements("Counter", 1);
    EXPECT_EQ(Coins(), 120);
}

TEST_F(AchievementTest, LoadReadsStoredProgressAndRewardedMark) {
    w().prefs().SetInt(keys::AchievementProgressKey(2), 4);
    w().prefs().SetInt(keys::AchievementStateKey(2), 1);
    Rig rig = MakeRig(w(), {Named("A", 2), Named("B", 4), Named("C", 9)});
    const auto& list = rig.controller->achievements;
    EXPECT_EQ(list[0].currentValue, 0);
    EXPECT_FALSE(list[0].isCompleted);
    EXPECT_EQ(list[1].currentValue, 4);
    // It is this mark, not isCompleted, that holds back the reward. The test before this one has a
    // completed achievement without the mark, and there the coins are paid.
    EXPECT_EQ(list[1].completedBefore, 1);
    EXPECT_TRUE(list[1].isCompleted);
    // Completed and rewarded before: a new advance gives nothing.
    rig.controller->UpdateAchievements("B", 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(rig.display->shown());
}

TEST_F(AchievementTest, EveryAchievementOfTheNameAdvances) {
    Rig rig =
        MakeRig(w(), {Named("Twin", 2, 10.0f, 30), Named("Solo", 2), Named("Twin", 1, 5.0f, 7)});
    // Slots 1 and 3 share the name. This first call brings slot 1 to 1 of 2 and completes slot 3,
    // which pays 7. The second call completes slot 1 for 30 more, so the coins reach 37, while
    // slot 3 stays at 1 and isn't paid again.
    rig.controller->UpdateAchievements("Twin", 1);
    EXPECT_EQ(Progress(1), 1);
    EXPECT_EQ(Progress(2), 0);
    EXPECT_EQ(Progress(3), 1);
    EXPECT_EQ(State(3), 1);
    EXPECT_EQ(Coins(), 7);
    rig.controller->UpdateAchievements("Twin", 1);
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(Progress(3), 1);
    EXPECT_EQ(Coins(), 37);
}

TEST_F(AchievementTest, UnknownNameChangesNothingButIsLogged) {
    Rig rig = MakeRig(w(), {Named("Counter", 1)});
    rig.controller->UpdateAchievements("Nope", 5);
    EXPECT_FALSE(w().prefs().HasKey(keys::AchievementProgressKey(1)));
    EXPECT_EQ(Coins(), 0);
    // The call is logged whether or not the name matches, so a misspelt name can be found in the
    // log.
    EXPECT_TRUE(w().log().Contains("Achievement | 'Nope' with the value '5'"));
}

TEST_F(AchievementTest, StaticSetsTheProgressAndTestsTheValue) {
    Rig rig = MakeRig(w(), {Named("Slots", 3)});
    rig.controller->UpdateAchievementsStatic("Slots", 2);
    // The value replaces the progress and may even lower it. If the calls were added up, 2 + 1
    // would reach the target of 3 and complete the achievement here; instead the progress drops to
    // 1.
    rig.controller->UpdateAchievementsStatic("Slots", 1);
    EXPECT_EQ(Progress(1), 1);
    EXPECT_EQ(State(1), 0);
    rig.controller->UpdateAchievementsStatic("Slots", 3);
    EXPECT_EQ(Progress(1), 3);
    EXPECT_EQ(State(1), 1);
    EXPECT_TRUE(w().log().Contains("Achievement (Static) | 'Slots' with the value '3'"));
}

TEST_F(AchievementTest, SlotsFromThirtyOnWorkInMemoryOnly) {
    std::vector<Achievement> list;
    // Names count from 0 and slots from 1, so "A30" is slot 31, the first without stored keys, and
    // "A29" is slot 30, the last with them.
    for (int i = 0; i < 31; ++i) list.push_back(Named("A" + std::to_string(i), 2));
    w().prefs().SetInt("achProgress31", 1);  // a stray key must not be read either
    Rig rig = MakeRig(w(), list);
    EXPECT_EQ(rig.controller->achievements[30].currentValue, 0);
    rig.controller->UpdateAchievements("A30", 2);
    // The stray value is neither read at the start nor overwritten by the advance.
    EXPECT_EQ(w().prefs().GetInt("achProgress31"), 1);
    EXPECT_FALSE(w().prefs().HasKey("achState31"));
    EXPECT_EQ(Coins(), 120);  // completed in memory all the same
    rig.controller->UpdateAchievements("A29", 1);
    EXPECT_EQ(Progress(30), 1);
}

// The experience of a level achievement can level the player up into its own band again; the
// nested advance must not pay a second time.
TEST_F(AchievementTest, RewardThatLevelsUpIntoItsOwnBandPaysOnce) {
    w().prefs().SetFloat(keys::kLevel, 5.0f);
    w().prefs().SetFloat(keys::kExperience, 500.0f);
    w().prefs().SetFloat(keys::kEndExp, 512.0f);
    Rig rig = MakeRig(w(), {Named("Realising Potential", 1, 100.0f, 200)});
    // The 100 experience points lift 500 to 600, past the 512 that end level 5. The level-up then
    // advances this same achievement while its reward is still being paid, so the achievement has
    // to count as rewarded before the experience is given.
    rig.controller->UpdateAchievements("Realising Potential", 1);
    EXPECT_FLOAT_EQ(w().prefs().GetFloat(keys::kLevel), 6.0f);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(rig.burst->playCount(), 1);
}

// A level-up advances its band's achievement while the award that reached the level is still
// being paid; completing the achievement pays experience of its own on top.
TEST_F(AchievementTest, ALevelUpThatCompletesItsAchievementLosesNoExperienceAndAdvancesOnce) {
    w().prefs().SetFloat(keys::kLevel, 4.0f);
    w().prefs().SetFloat(keys::kExperience, 386.0f);
    w().prefs().SetFloat(keys::kEndExp, 388.0f);
    w().prefs().SetInt(keys::kExpDuring, 0);
    Rig rig = MakeRig(w(), {Named("Realising Potential", 1, 25.0f, 200)});
    // 386 + 4 = 390 passes the 388 needed, so the level rises in the middle of the award. The
    // achievement this completes adds 25 more, giving 415. Writing back a total worked out before
    // the level-up would lose those 25 points.
    LevelBase(w()).GiveExp();  // 4 points: level 5
    EXPECT_FLOAT_EQ(w().prefs().GetFloat(keys::kLevel), 5.0f);
    EXPECT_FLOAT_EQ(w().prefs().GetFloat(keys::kExperience), 386.0f + 4.0f + 25.0f);
    EXPECT_FLOAT_EQ(w().prefs().GetFloat(keys::kEndExp), LevelBase::Threshold(5));
    // Starts from the zero set above and has to collect both gains, the award and the
    // achievement's own experience.
    EXPECT_EQ(w().prefs().GetInt(keys::kExpDuring), 4 + 25);
    EXPECT_EQ(Progress(1), 1);
    // Counts calls, not completions, so a second advance for the same level-up would show here
    // even if it paid nothing.
    EXPECT_EQ(w().log().CountContaining("Achievement | 'Realising Potential'"), 1);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(rig.burst->playCount(), 1);
}

TEST_F(AchievementTest, PopUpFadesInPlaysItsSoundAndHidesAfterItsTime) {
    // Has to be switched on, because without a stored value sound effects count as off; the next
    // test relies on that.
    w().prefs().SetInt(keys::kSoundEffect, 1);
    Rig rig = MakeRig(w(), {Named("Counter", 1)});
    w().Tick(0.02f);
    EXPECT_FLOAT_EQ(rig.display->opacity(), 0.0f);
    rig.controller->UpdateAchievements("Counter", 1);
    EXPECT_EQ(w().audio().CountPlayed("AchievementComplete"), 1);
    // 30 ticks of 0.02 seconds are 0.6 seconds: enough to fade in, well within the two seconds of
    // display.
    for (int i = 0; i < 30; ++i) w().Tick(0.02f);
    EXPECT_GT(rig.display->opacity(), 0.9f);
    EXPECT_TRUE(rig.display->shown());
    // Another 1.6 seconds brings the total to 2.2.
    for (int i = 0; i < 80; ++i) w().Tick(0.02f);  // past the two seconds
    EXPECT_FALSE(rig.display->shown());
    // shown() turns false as soon as the time is up, while the opacity needs further ticks to
    // fall, here 0.8 seconds.
    for (int i = 0; i < 40; ++i) w().Tick(0.02f);
    EXPECT_LT(rig.display->opacity(), 0.1f);
}

TEST_F(AchievementTest, PopUpIsSilentWithSoundEffectsOff) {
    Rig rig = MakeRig(w(), {Named("Counter", 1)});
    rig.controller->UpdateAchievements("Counter", 1);
    EXPECT_EQ(w().audio().CountPlayed("AchievementComplete"), 0);
}

TEST(AchievementList, ShippedListHasThirtyUniqueAchievementsWithTheGamesNames) {
    auto world = MakeWorld();
    auto text = world->resources().LoadText("achievements");
    ASSERT_TRUE(text);
    const auto list = ReadAchievementList(*text, world->log());
    // The reader reports bad entries in the log, so an empty capture means that each shipped entry
    // was read without complaint.
    EXPECT_TRUE(world->log().captured().empty());
    ASSERT_EQ(list.size(), 30u);
    std::set<std::string> names;
    for (const Achievement& a : list) {
        names.insert(a.name);
        EXPECT_GT(a.requiredValue, 0) << a.name;
        EXPECT_GT(a.currencyReward, 0) << a.name;
        EXPECT_FALSE(a.description.empty()) << a.name;
    }
    // The set drops duplicates, so it reaches 30 only if no name occurs twice. A shared name would
    // make both achievements advance together.
    EXPECT_EQ(names.size(), 30u);
    // Achievements are advanced by their exact name, and an unknown one changes nothing except the
    // log. Renaming an entry in the list would therefore stop its progress without an error, which
    // this check turns into a failure.
    for (const char* name : {"First Step",
                             "Perfectionist",
                             "One down, two to go",
                             "On my way!",
                             "The End, or is it?",
                             "Novice",
                             "Apprentice",
                             "Adept",
                             "Expert",
                             "Master",
                             "Realising Potential",
                             "Counting without fingers",
                             "Mental Sum Expert",
                             "Human Calculator",
                             "Mathematician",
                             "The True Calcoran",
                             "Chapter 1 Completionist",
                             "Chapter 2 Completionist",
                             "Chapter 3 Completionist",
                             "Calcora Completionist",
                             "Rewards for Days",
                             "Shopping Time"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(AchievementList, BadEntriesKeepTheirSlotAndBadTextsReadEmpty) {
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);
    // The position in the list decides the stored key, so a bad entry has to stay as a blank. If
    // the 7 were dropped, "C" would move from slot 3 to slot 2 and take over another achievement's
    // progress.
    const auto list = ReadAchievementList(
        R"({"achievements": [{"name": "A", "requiredValue": "three"}, 7,
                             {"name": "C", "requiredValue": 2, "expReward": 1.5}]})",
        log);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[0].requiredValue, 0);
    EXPECT_TRUE(list[1].name.empty());
    EXPECT_EQ(list[2].name, "C");
    EXPECT_FLOAT_EQ(list[2].expReward, 1.5f);
    // One line for the target that isn't a number and one for the entry that isn't an object.
    EXPECT_EQ(log.CountContaining("Achievement list entry"), 2);

    // In turn: no text, a list at the top level, an object where the list belongs, and text cut
    // off in the middle.
    for (const char* bad : {"", "[]", "{\"achievements\": {}}", "{\"achievements\": [1,"})
        EXPECT_TRUE(ReadAchievementList(bad, log).empty()) << bad;
}

// ---- the shared instance -------------------------------------------------------------------

TEST(AchievementSingleton, EachWorldHasItsOwnInstanceMadeWhenNoneExists) {
    auto a = MakeWorld();
    auto b = MakeWorld();
    // The world holds no controller yet, so asking for the instance creates one, marks it as kept
    // across loads and logs it.
    AchievementController* first = AchievementController::Instance(*a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) AchievementController");
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());
    EXPECT_TRUE(a->log().Contains(
        "[Singleton] An instance of AchievementController is needed in the scene, so "
        "'(singleton) AchievementController' was created with DontDestroyOnLoad."));
    // It loaded the shipped list.
    EXPECT_EQ(first->achievements.size(), 30u);
    EXPECT_EQ(AchievementController::Instance(*a), first);

    AchievementController* second = AchievementController::Instance(*b);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // "First Step" is slot 1 of the shipped list. The progress appears in the first world's
    // preferences and not in the second's, so nothing is shared between worlds.
    AchievementController::Advance(*a, "First Step", 1);
    EXPECT_EQ(a->prefs().GetInt(keys::AchievementProgressKey(1)), 1);
    EXPECT_FALSE(b->prefs().HasKey(keys::AchievementProgressKey(1)));
}

TEST(AchievementSingleton, UsesTheOneInTheSceneAndReportsTwo) {
    auto world = MakeWorld();
    World& w = *world;
    {
        World::BuildScope scope(w);
        Make<AchievementWindow>(w, "Window");
    }
    // The window registered itself when it started. Removing that entry forces Instance to search
    // the scene, which is the path under test.
    w.instances().Clear(w.instances().Get<AchievementWindow>());
    AchievementWindow* found = AchievementWindow::Instance(w);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(w.log().Contains("[Singleton] Using instance already created: Window"));

    Make<AchievementWindow>(w, "Second");
    // The registration is cleared again so that the next search meets both windows. It reports the
    // duplicate and still returns the first.
    w.instances().Clear(found);
    EXPECT_EQ(AchievementWindow::Instance(w), found);
    EXPECT_TRUE(w.log().Contains(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it."));
}

TEST(AchievementSingleton, ASceneCopyRemovesItselfAndTheFirstStaysReachable) {
    auto world = MakeWorld();
    World& w = *world;
    Rig first = MakeRig(w, {Named("Counter", 3)});
    first.controller->UpdateAchievements("Counter", 1);
    // A Ref turns false once its object is destroyed, so it can be tested after the tick, where a
    // plain pointer would dangle.
    Ref<GameObject> copy = MakeRig(w, {Named("Counter", 3)}).object;
    w.Tick(0.02f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AchievementController::Instance(w), first.controller);
    AchievementController::Advance(w, "Counter", 1);
    // One advance before the copy appeared and one after it: the first controller keeps counting
    // from its own progress.
    EXPECT_EQ(w.prefs().GetInt(keys::AchievementProgressKey(1)), 2);
}

TEST(AchievementSingleton, GoneOnceTheSharedInstanceIsDestroyed) {
    auto world = MakeWorld();
    World& w = *world;
    Rig rig = MakeRig(w, {Named("Counter", 3)});
    w.Destroy(rig.object);
    // The destruction has taken effect after this tick. From then on Instance returns null and
    // doesn't create a replacement, unlike in a world that never had a controller.
    w.Tick(0.02f);
    EXPECT_EQ(AchievementController::Instance(w), nullptr);
    EXPECT_TRUE(w.log().Contains(
        "[Singleton] Instance 'AchievementController' already destroyed on application quit. "
        "Won't create again - returning null."));
    AchievementController::Advance(w, "Counter", 1);  // harmless
}

// ---- the list view -------------------------------------------------------------------------

// One list entry: name, description, two reward texts, icon, completed mark and a progress bar
// (fill image first, then its "n/m" text).
void RegisterEntryTemplate(World& world) {
    // Stands in for the entry the game would load under this name. The list creates one from it
    // for each achievement, so it has to be registered before the window starts.
    world.resources().RegisterTemplate("UI/AchievementEntry", [](World& w, GameObject* parent) {
        GameObject* root = w.CreateObject("Entry", parent);
        auto* clone = root->AddComponent<AchievementClone>();
        clone->nameText = Make<Text>(w, "Name", root);
        clone->descriptionText = Make<Text>(w, "Description", root);
        clone->rewardExp = Make<Text>(w, "Exp", root);
        clone->rewardCurrency = Make<Text>(w, "Calc", root);
        clone->achievementIcon = Make<Image>(w, "Icon", root);
        clone->completeIcon = Make<Image>(w, "Done", root);
        // Half transparent on purpose: the list has to set the alpha to 0 or 1 and leave the
        // colour alone, and both can be seen from this starting value.
        clone->completeIcon->color = {0.2f, 0.8f, 0.2f, 0.5f};
        GameObject* bar = w.CreateObject("Progress", root);
        Make<Image>(w, "Fill", bar);
        Make<Text>(w, "Count", bar);
        // Starts hidden, so a visible bar in a test was switched on by the entry itself.
        bar->SetActive(false);
        clone->progressBar = bar;
        return root;
    });
}

// Pointers into the world that built them; they own nothing and are valid as long as that world
// keeps the objects.
struct ListRig {
    Rig rig;
    AchievementWindow* window = nullptr;
    GameObject* holder = nullptr;
};

ListRig MakeListRig(World& w, std::vector<Achievement> list) {
    RegisterEntryTemplate(w);
    ListRig made;
    GameObject* holder = w.CreateObject("Holder");
    // A position away from the origin, so a test can tell that entries are placed at their holder
    // and not left at zero.
    holder->transform().SetPosition({3.0f, 2.0f, 1.0f});
    made.holder = holder;
    {
        World::BuildScope scope(w);
        made.rig = MakeRig(w, std::move(list));
        made.window = made.rig.object->AddComponent<AchievementWindow>();
        made.window->achievementHolder = holder;
        made.window->windowUI = w.CreateObject("Window", made.rig.object);
    }
    // The texts and bars are filled in when an entry starts, so they can't be checked before this
    // tick.
    w.Tick(0.02f);  // the entries start
    return made;
}

// Uses at(), so a missing entry throws instead of reading past the end of the list.
AchievementClone* EntryAt(GameObject* holder, size_t i) {
    return holder->children().at(i)->GetComponent<AchievementClone>();
}

TEST_F(AchievementTest, ListShowsEveryAchievementWithProgressAndCompletion) {
    // Slot 1 gets 7 of 10 and slot 3 gets 1 of 1, so the third achievement is already complete
    // when the list is built. The second has no stored progress.
    w().prefs().SetInt(keys::AchievementProgressKey(1), 7);
    w().prefs().SetInt(keys::AchievementProgressKey(3), 1);
    Achievement shown = Named("Shown", 10, 12.5f, 30);
    shown.showProgress = true;
    Achievement hidden = Named("Hidden", 10);
    Achievement done = Named("Done", 1);
    done.showProgress = true;
    ListRig list = MakeListRig(w(), {shown, hidden, done});
    ASSERT_EQ(list.holder->children().size(), 3u);

    AchievementClone* first = EntryAt(list.holder, 0);
    EXPECT_EQ(first->gameObject().tag(), "AchievementClone");
    EXPECT_EQ(first->nameText->text, "Shown");
    EXPECT_EQ(first->descriptionText->text, "Do Shown");
    EXPECT_EQ(first->rewardExp->text, "12.5");
    EXPECT_EQ(first->rewardCurrency->text, "30");
    EXPECT_TRUE(first->progressBar->activeSelf());
    EXPECT_FLOAT_EQ(first->progressBar->children()[0]->GetComponent<Image>()->fillAmount, 0.7f);
    EXPECT_EQ(first->progressBar->GetComponentInChildren<Text>(true)->text, "7/10");
    EXPECT_FLOAT_EQ(first->completeIcon->color.a, 0.0f);
    EXPECT_FLOAT_EQ(first->completeIcon->color.g, 0.8f);
    EXPECT_EQ(first->gameObject().transform().position(), glm::vec3(3.0f, 2.0f, 1.0f));

    EXPECT_FALSE(EntryAt(list.holder, 1)->progressBar->activeSelf());
    AchievementClone* third = EntryAt(list.holder, 2);
    // This one asks for its progress to be shown, but a completed achievement shows its mark in
    // place of the bar.
    EXPECT_FALSE(third->progressBar->activeSelf());
    EXPECT_FLOAT_EQ(third->completeIcon->color.a, 1.0f);
}

TEST_F(AchievementTest, CompletionistBarsCountTheStarTotals) {
    HighscoreMenu::StarTotals& stars = HighscoreMenu::Totals(w());
    // The chapter bars take their count from these totals and not from the achievement's own
    // progress, which would read "0/1" here.
    stars.totalStarsEasy = 12;
    stars.totalStarsMed = 6;
    stars.totalStarsHard = 0;
    std::vector<Achievement> list;
    for (const char* name : {"Chapter 1 Completionist", "Chapter 2 Completionist",
                             "Chapter 3 Completionist", "Calcora Completionist"}) {
        Achievement a = Named(name, 1);
        a.showProgress = true;
        list.push_back(a);
    }
    ListRig rig = MakeListRig(w(), list);
    // Each chapter counts out of 24, and the last entry adds the three up: 12 + 6 + 0 = 18 of 72,
    // a quarter.
    const struct {
        float fill;
        const char* text;
    } expected[] = {{0.5f, "12/24"}, {0.25f, "6/24"}, {0.0f, "0/24"}, {0.25f, "18/72"}};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* bar = EntryAt(rig.holder, i)->progressBar.get();
        EXPECT_FLOAT_EQ(bar->children()[0]->GetComponent<Image>()->fillAmount, expected[i].fill);
        EXPECT_EQ(bar->GetComponentInChildren<Text>(true)->text, expected[i].text);
    }
}

TEST_F(AchievementTest, CompletionInTheHubRebuildsTheList) {
    ListRig list;
    hub_test::Enter(w(), "NewUi", [&](World& world) {
        list = MakeListRig(world, {Named("Counter", 1), Named("Other", 5)});
        // Lets the holder outlive a scene load, so the pointers in the list stay usable after
        // entering the hub.
        world.DontDestroyOnLoad(list.holder);
    });
    ASSERT_EQ(list.holder->children().size(), 2u);
    // Kept just to compare addresses. The object is gone after the rebuild, so this pointer must
    // not be followed afterwards.
    GameObject* before = list.holder->children()[0];
    EXPECT_FLOAT_EQ(EntryAt(list.holder, 0)->completeIcon->color.a, 0.0f);

    AchievementController::Advance(w(), "Counter", 1);
    // Two ticks, so that the old entries are gone and the new ones have started before they are
    // counted and read.
    w().Tick(0.02f);
    w().Tick(0.02f);
    ASSERT_EQ(list.holder->children().size(), 2u);
    EXPECT_NE(list.holder->children()[0], before);
    EXPECT_FLOAT_EQ(EntryAt(list.holder, 0)->completeIcon->color.a, 1.0f);
}

TEST_F(AchievementTest, MenuCountsTheChaptersThatReachedEachStage) {
    // A reference to the world's own saved stages, so assigning to it later in the test changes
    // what the menu reads.
    MaxStage& furthest = SaveLoad::Of(w()).savedMaxlevel;
    furthest = MaxStage{3, 0, 0};
    GameObject* page = w().CreateObject("Page");
    // The menu fills its texts when the page is switched on. The page stays off until the texts
    // are assigned, and is switched off and on again below to have them counted anew.
    page->SetActive(false);
    std::vector<Ref<Text>> texts;
    for (int i = 0; i < 8; ++i) texts.emplace_back(Make<Text>(w(), "Stage", page));
    auto* menu = page->AddComponent<AchievementMenu>();
    menu->LevelCompeltion = texts;
    page->SetActive(true);
    // One chapter has reached stage 3 and the others none, so the first three texts count one
    // chapter and the rest count zero.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[i]->text, i < 3 ? "(1/3)" : "(0/3)") << i;

    page->SetActive(false);
    // A text counts the chapters whose furthest stage is at least its own number. For the third
    // text 8 and 5 qualify and 2 doesn't, giving "(2/3)"; from the sixth on just the 8 is left.
    furthest = MaxStage{8, 5, 2};
    page->SetActive(true);
    const char* expected[] = {"(3/3)", "(3/3)", "(2/3)", "(2/3)",
                              "(2/3)", "(1/3)", "(1/3)", "(1/3)"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[i]->text, expected[i]) << i;
}

}  // namespace
}  // namespace calcora
