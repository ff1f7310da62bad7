/*
 * Checks how finished campaign stages become stored records, stars, progress and achievements, and
 * how the high-score page presents them. The first fixture sets mode, difficulty and stage in the
 * preferences, calls the manager's save methods and reads the record, the text and the captured
 * log. Files in a scratch directory carry results to a second world where a test is about saving.
 * The second fixture fills the save data directly, builds a page and ticks one frame so that its
 * texts are written. In both, the save data belongs to a world and is reached through
 * SaveLoad::Of.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/high_score_manager.h"
#include "progress/highscore_menu.h"
#include "progress/save_load.h"
#include "progress/store_fixture.h"

namespace calcora {
namespace {

using store_test::MakeWorld;
using store_test::ScratchDir;

// The order matters: Advanced() reports names in this order, so the expected lists in the tests
// have to follow it.
const std::vector<std::string> kStageAchievements = {"First Step",
                                                     "Perfectionist",
                                                     "One down, two to go",
                                                     "On my way!",
                                                     "The End, or is it?",
                                                     "Novice",
                                                     "Apprentice",
                                                     "Adept",
                                                     "Expert",
                                                     "Master"};

// The quotes around the name keep a search for one achievement from matching a longer name that
// contains it.
std::string AdvanceLine(const std::string& name) {
    return "Achievement | '" + name + "' with the value '1'";
}

Text* MakeText(World& world, const std::string& name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<Text>();
}

// The game scene's high-score objects: the manager and its two texts.
class HighScoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_test::InstallEmptyAchievementList(w());
        // The texts are handed over before the first tick, because the manager writes to them when
        // its scene starts.
        World::BuildScope scope(w());
        GameObject* holder = w().CreateObject("HighScoreManager");
        manager_ = holder->AddComponent<HighScoreManager>();
        highscore_ = MakeText(w(), "Highscore", holder);
        tag_ = MakeText(w(), "GMTag", holder);
        manager_->t_highscore = highscore_;
        manager_->t_GMTag = tag_;
    }
    // Mode 1 is the campaign; difficulties 0, 1 and 2 are easy, medium and hard, and stages count
    // from 0 to 7. The manager reads these keys at each save, so a test can switch stages without
    // a new scene.
    void Play(int mode, int difficulty, int stage) {
        Prefs& p = w().prefs();
        p.SetInt(keys::kMode, mode);
        p.SetInt(keys::kDifficulty, difficulty);
        p.SetInt(keys::kLevelToLoad, stage);
    }
    void Start() { w().Tick(1.0f / 60.0f); }
    // The stage achievements advanced since the log was last cleared, in list order.
    std::vector<std::string> Advanced() const {
        std::vector<std::string> out;
        for (const std::string& name : kStageAchievements) {
            const int n = world_->log().CountContaining(AdvanceLine(name));
            // A name advanced twice is listed twice, so a double award fails the comparison as
            // surely as a missing one.
            for (int i = 0; i < n; ++i) out.push_back(name);
        }
        return out;
    }
    // Returns a reference into the live save data, so a test can also write through it. The table
    // pointer is not checked: d must be 0 to 2 and s 0 to 7.
    LevelHighscoreSaveData& Record(int d, int s) { return (*SaveLoad::Of(w()).HighScores(d))[s]; }

    // Declared before world_, which needs its path when it is built; in reverse order of
    // destruction, the directory also outlives the world.
    ScratchDir dir_;
    std::unique_ptr<World> world_ = MakeWorld(dir_.path());
    World& w() { return *world_; }
    HighScoreManager* manager_ = nullptr;
    Text* highscore_ = nullptr;
    Text* tag_ = nullptr;
};

TEST_F(HighScoreTest, RepeatedClearsOfOneStage) {
    Play(1, 0, 0);
    Start();
    const std::vector<std::string> perClear = {"First Step", "Novice", "Apprentice",
                                               "Adept",      "Expert", "Master"};
    std::vector<std::string> withPerfectionist = perClear;
    // Perfectionist stands second in kStageAchievements, hence the place right after the first
    // entry.
    withPerfectionist.insert(withPerfectionist.begin() + 1, "Perfectionist");
    // The clears build on one another, as the record is not reset between them. With q = score /
    // 300 in whole numbers, 650 gives 2 and 950 gives 3, above the 2 stars held, which earns
    // Perfectionist. A first clear has no stars to beat and does not earn it. The time is cut to
    // whole seconds, so 125.5 becomes 2 minutes 5, and it changes only with the best score: 400 in
    // 30 seconds leaves 1:01.
    const struct Case {
        int32_t score;
        float sec;
        int32_t highscore, minutes, seconds, stars;
        std::vector<std::string> advanced;
    } cases[] = {
        {650, 125.5f, 650, 2, 5, 2, perClear},             // first clear
        {950, 61.0f, 950, 1, 1, 3, withPerfectionist},     // had stars: a perfectionist
        {400, 30.0f, 950, 1, 1, 3, perClear},              // keeps the best and its time
        {1100, 40.0f, 1100, 0, 40, 3, perClear},           // q = 3, not above 3 stars
        {1200, 50.0f, 1200, 0, 50, 3, withPerfectionist},  // q = 4 is above 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        w().log().ClearCaptured();
        manager_->SaveCampaignTimeScore(c.sec, c.score);
        const LevelHighscoreSaveData& r = Record(0, 0);
        EXPECT_EQ(r.Highscore, c.highscore);
        EXPECT_EQ(r.Minutes, c.minutes);
        EXPECT_EQ(r.Seconds, c.seconds);
        EXPECT_EQ(r.Stars, c.stars);
        EXPECT_EQ(highscore_->text, std::to_string(c.highscore));
        // The same stage is cleared each time, so the key stays at 1.
        EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 1);
        EXPECT_EQ(Advanced(), c.advanced);
    }
}

TEST_F(HighScoreTest, LogLinesOfASavedBest) {
    Play(1, 0, 0);
    Start();
    manager_->SaveCampaignTimeScore(10.0f, 650);
    EXPECT_TRUE(w().log().Contains("HS Saved: 650"));
    EXPECT_TRUE(w().log().Contains("SAVE Easy"));
    // Hard has its own table, so 650 is a new best there although easy already holds the same
    // score.
    Play(1, 2, 0);
    manager_->SaveCampaignTimeScore(10.0f, 650);
    EXPECT_TRUE(w().log().Contains("SAVE"));
    EXPECT_TRUE(w().log().Contains("SAVE Hard"));
}

TEST_F(HighScoreTest, StarsOfAFirstClear) {
    // One star for each full 300 points, held between 1 and 3: 599 gives 1, 600 gives 2 and 900
    // gives 3, while 0 and -300 still get 1.
    const struct Case {
        int32_t score, stars;
    } cases[] = {{0, 1}, {299, 1}, {599, 1}, {600, 2}, {899, 2}, {900, 3}, {-300, 1}};
    Start();
    int stage = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Play(1, 1, stage);
        manager_->SaveCampaignTimeScore(1.0f, c.score);
        EXPECT_EQ(Record(1, stage).Stars, c.stars);
        // Every score goes to a stage of its own, so each is a first clear. The seven cases fit
        // within the eight stages.
        ++stage;
    }
}

TEST_F(HighScoreTest, ChapterBoundaries) {
    // The level number is difficulty * 8 + stage + 1, so medium stage 6 gives 8 + 6 + 1 = 15. The
    // chapter achievement goes by the range of that number: 8 to 15, 16 to 23, and 24. It
    // therefore advances on clears within the next chapter too, not only on the last stage.
    const struct Case {
        int difficulty, stage;  // stage index 0 to 7
        int32_t newLevel;
        const char* chapterAchievement;  // nothing below 8
    } cases[] = {
        {0, 0, 1, nullptr},
        {0, 6, 7, nullptr},
        {0, 7, 8, "One down, two to go"},
        {1, 0, 9, "One down, two to go"},
        {1, 6, 15, "One down, two to go"},
        {1, 7, 16, "On my way!"},
        {2, 6, 23, "On my way!"},
        {2, 7, 24, "The End, or is it?"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newLevel);
        // The key only rises, so it is set back to 0 to make it show this case's own number.
        w().prefs().SetInt(keys::kNewLevel, 0);
        w().log().ClearCaptured();
        Play(1, c.difficulty, c.stage);
        manager_->SaveCampaignTimeScore(1.0f, 100);
        EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), c.newLevel);
        for (const char* name : {"One down, two to go", "On my way!", "The End, or is it?"}) {
            // The pointer is tested first, because comparing a string with a null pointer is
            // undefined behaviour.
            const bool expected = c.chapterAchievement && std::string(name) == c.chapterAchievement;
            EXPECT_EQ(w().log().Contains(AdvanceLine(name)), expected) << name;
        }
    }
}

TEST_F(HighScoreTest, NewLevelOnlyRises) {
    Start();
    w().prefs().SetInt(keys::kNewLevel, 5);
    // Stage 0 gives level 1, below the stored 5, so the key keeps its value.
    Play(1, 0, 0);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 5);
    Play(1, 0, 4);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 5) << "n = 5 equals the key";
    // Stage 5 gives level 6, the first number above the stored 5.
    Play(1, 0, 5);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 6);
}

TEST_F(HighScoreTest, AClearRaisesTheFurthestStageAndIsSaved) {
    Start();
    Play(1, 1, 2);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    // Clearing an earlier stage must not lower the mark: stage index 2 counts as 3 and stays,
    // although index 0 would count as 1.
    Play(1, 1, 0);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    EXPECT_EQ(SaveLoad::Of(w()).savedMaxlevel.nMaxStageMedium, 3);
    EXPECT_EQ(SaveLoad::Of(w()).savedMaxlevel.nMaxStageEasy, 0);

    // Neither Save nor Quit was called, so the second world can find these values only if the
    // clears wrote the files themselves.
    auto later = MakeWorld(dir_.path());
    SaveLoad::Load(*later);
    EXPECT_EQ((*SaveLoad::Of(*later).HighScores(1))[2].Highscore, 650);
    EXPECT_EQ(SaveLoad::Of(*later).savedMaxlevel.nMaxStageMedium, 3);
}

TEST_F(HighScoreTest, OutOfRangeStageChangesNothing) {
    Start();
    for (int stage : {8, -1}) {
        SCOPED_TRACE(stage);
        w().log().ClearCaptured();
        Play(1, 0, stage);
        manager_->SaveCampaignTimeScore(1.0f, 650);
        manager_->SetHighscore();
        // One line from each of the two calls: both check the stage before using it as an index,
        // and -1 is refused like 8.
        EXPECT_EQ(w().log().CountContaining("is outside 0 to 7"), 2);
        EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 0);
        EXPECT_TRUE(Advanced().empty());
        for (int s = 0; s < 8; ++s) EXPECT_EQ(Record(0, s).Stars, 0);
    }
}

TEST_F(HighScoreTest, UnknownDifficultyStillCountsTheClear) {
    Start();
    Play(1, 3, 0);
    manager_->SaveCampaignTimeScore(1.0f, 650);
    EXPECT_TRUE(w().log().Contains("UNKNOWN DIFFICULTY"));
    // There is no table for difficulty 3, but the level number is still computed: 3 * 8 + 0 + 1 =
    // 25.
    EXPECT_EQ(w().prefs().GetInt(keys::kNewLevel), 25);
    EXPECT_TRUE(w().log().Contains(AdvanceLine("First Step")));
    manager_->SaveCampaignTime(1.0f);
    EXPECT_TRUE(w().log().Contains("UNKNOWN DIFFICULTY (CAMPAIGN TIME)"));
}

TEST_F(HighScoreTest, SceneStartShowsTheStoredBest) {
    {
        // This world lives in its own block, so it has written its files and is gone before the
        // cases open theirs.
        auto earlier = MakeWorld(dir_.path());
        SaveLoad::Load(*earlier);
        (*SaveLoad::Of(*earlier).HighScores(2))[3].Highscore = 777;
        SaveLoad::Of(*earlier).savedEndless[9].Highscore = 4321;
        SaveLoad::Save(*earlier);
    }
    const struct Case {
        int mode;
        const char* highscore;
        const char* tag;
    } cases[] = {{1, "777", "Stage: "},
                 {2, "4321", "Player 2: "},
                 {3, "", "Stage: "},
                 {0, "", "Player 2: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The test does not call SaveLoad::Load for this world, so the stored scores must come in
        // without its help.
        auto world = MakeWorld(dir_.path());
        world->prefs().SetInt(keys::kMode, c.mode);
        world->prefs().SetInt(keys::kDifficulty, 2);
        world->prefs().SetInt(keys::kLevelToLoad, 3);
        HighScoreManager* m = nullptr;
        Text* h = nullptr;
        Text* t = nullptr;
        {
            World::BuildScope scope(*world);
            m = world->CreateObject("HighScoreManager")->AddComponent<HighScoreManager>();
            h = MakeText(*world, "h");
            t = MakeText(*world, "t");
            m->t_highscore = h;
            m->t_GMTag = t;
        }
        // The instance can be found as soon as the scope has closed, before the first tick; the
        // texts are read only after that tick.
        EXPECT_EQ(HighScoreManager::instance(*world), m);
        world->Tick(1.0f / 60.0f);
        EXPECT_EQ(h->text, c.highscore);
        EXPECT_EQ(t->text, c.tag);
    }
}

TEST_F(HighScoreTest, QuittingSavesTheFiles) {
    Start();
    // Changes the record in memory without saving, so that only Quit can bring the 99 into the
    // file.
    Record(0, 5).Highscore = 99;
    w().Quit();
    auto later = MakeWorld(dir_.path());
    SaveLoad::Load(*later);
    EXPECT_EQ((*SaveLoad::Of(*later).HighScores(0))[5].Highscore, 99);
}

// The high-score page with one text per stage, four star texts and two pages of each table.
class HighscoreMenuTest : public ::testing::Test {
  protected:
    // Builds a page but does not fill it; the tick in Show does that. When a page exists already,
    // it is destroyed and a frame runs before the next one is made.
    void Open() {
        if (GameObject* old = w().Find("HighscorePage")) w().Destroy(old);
        w().Tick(1.0f / 60.0f);
        World::BuildScope scope(w());
        GameObject* page = w().CreateObject("HighscorePage");
        menu_ = page->AddComponent<HighscoreMenu>();
        std::vector<Ref<Text>>* lists[] = {&menu_->LevelHighscoreEasy,   &menu_->LevelTimeEasy,
                                           &menu_->LevelHighscoreMedium, &menu_->LevelTimeMedium,
                                           &menu_->LevelHighscoreHard,   &menu_->LevelTimeHard};
        for (auto* list : lists) {
            for (int i = 0; i < 8; ++i) list->push_back(MakeText(w(), "t", page));
        }
        // Entries 0 to 2 show the stars of easy, medium and hard, and entry 3 their sum.
        for (int i = 0; i < 4; ++i) menu_->StageStarsText.push_back(MakeText(w(), "s", page));
        for (int i = 0; i < 3; ++i) menu_->LevelScoreGO.push_back(w().CreateObject("c", page));
        for (int i = 0; i < 2; ++i) menu_->EndlessScoreGO.push_back(w().CreateObject("e", page));
        // The first page of each table stays active, which is the state the toggles start from.
        menu_->LevelScoreGO[1]->SetActive(false);
        menu_->LevelScoreGO[2]->SetActive(false);
        menu_->EndlessScoreGO[1]->SetActive(false);
    }
    void Show() { w().Tick(1.0f / 60.0f); }
    std::string StarsText(int i) const { return menu_->StageStarsText[i]->text; }

    void SetUp() override { store_test::InstallEmptyAchievementList(w()); }

    std::unique_ptr<World> world_ = MakeWorld();
    World& w() { return *world_; }
    HighscoreMenu* menu_ = nullptr;
};

TEST_F(HighscoreMenuTest, ShowsRecordsAndStarTotals) {
    SaveLoad::Load(w());
    SaveLoad& s = SaveLoad::Of(w());
    // The values are score, minutes, seconds and stars. They are set after Load, which could
    // otherwise replace them with the stored ones.
    s.savedHighScoresEasy[0] = {650, 2, 5, 2};
    s.savedHighScoresMedium[7] = {950, 0, 59, 3};
    s.savedHighScoresHard[3] = {300, 1, 0, 1};
    Open();
    Show();
    EXPECT_EQ(menu_->LevelHighscoreEasy[0]->text, "Highscore\n\n650");
    EXPECT_EQ(menu_->LevelTimeEasy[0]->text, "2 Minutes 5 Seconds");
    EXPECT_EQ(menu_->LevelHighscoreMedium[7]->text, "Highscore\n\n950");
    EXPECT_EQ(menu_->LevelTimeMedium[7]->text, "0 Minutes 59 Seconds");
    EXPECT_EQ(menu_->LevelHighscoreHard[0]->text, "Highscore\n\n0");
    EXPECT_EQ(StarsText(0), "2/24 Stars");
    EXPECT_EQ(StarsText(1), "3/24 Stars");
    EXPECT_EQ(StarsText(2), "1/24 Stars");
    // A difficulty has 8 stages with up to 3 stars each, so 24, and the three together 72. The sum
    // here is 2 + 3 + 1 = 6.
    EXPECT_EQ(StarsText(3), "6/72 Stars");
    const HighscoreMenu::StarTotals& totals = HighscoreMenu::Totals(w());
    EXPECT_EQ(totals.totalStarsEasy, 2);
    EXPECT_EQ(totals.totalStarsMed, 3);
    EXPECT_EQ(totals.totalStarsHard, 1);
    EXPECT_EQ(w().log().CountContaining("Completionist"), 0);
}

TEST_F(HighscoreMenuTest, OpeningTwiceShowsTheSameTotals) {
    SaveLoad::Load(w());
    SaveLoad::Of(w()).savedHighScoresEasy[1].Stars = 3;
    // The totals are kept for the world, not for the page, so each opening has to count afresh;
    // adding to the old value would give 6 the second time.
    for (int round = 0; round < 2; ++round) {
        Open();
        Show();
        EXPECT_EQ(StarsText(0), "3/24 Stars");
        EXPECT_EQ(HighscoreMenu::Totals(w()).totalStarsEasy, 3);
    }
}

TEST_F(HighscoreMenuTest, FullChaptersAdvanceTheCompletionists) {
    // A chapter is complete with 3 stars on all 8 stages: in the first case easy reaches 24 of 24,
    // while medium stops at 16. The Calcora entry needs all three chapters.
    const struct Case {
        int32_t easy, medium, hard;  // stars of every stage
        std::vector<const char*> advanced;
    } cases[] = {
        {3, 2, 0, {"Chapter 1 Completionist"}},
        {2, 3, 3, {"Chapter 2 Completionist", "Chapter 3 Completionist"}},
        {3,
         3,
         3,
         {"Chapter 1 Completionist", "Chapter 2 Completionist", "Chapter 3 Completionist",
          "Calcora Completionist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advanced.size());
        SaveLoad::Load(w());
        SaveLoad& s = SaveLoad::Of(w());
        for (int i = 0; i < 8; ++i) {
            s.savedHighScoresEasy[i].Stars = c.easy;
            s.savedHighScoresMedium[i].Stars = c.medium;
            s.savedHighScoresHard[i].Stars = c.hard;
        }
        // The cases share a world, so the log is cleared to count only the lines of this opening.
        w().log().ClearCaptured();
        Open();
        Show();
        // This ending is common to the chapter entries and the overall one, so the count also
        // fails when an achievement outside the list advances.
        EXPECT_EQ(w().log().CountContaining("Completionist' with the value '1'"),
                  static_cast<int>(c.advanced.size()));
        for (const char* name : c.advanced) EXPECT_TRUE(w().log().Contains(AdvanceLine(name)));
    }
}

TEST_F(HighscoreMenuTest, TogglesThePages) {
    SaveLoad::Load(w());
    Open();
    Show();
    auto shownCampaign = [&] {
        std::vector<bool> shown;
        for (auto& page : menu_->LevelScoreGO) shown.push_back(page->activeSelf());
        return shown;
    };
    menu_->ToggleDisplay();
    EXPECT_EQ(shownCampaign(), (std::vector<bool>{false, true, false}));
    menu_->ToggleDisplay();
    EXPECT_EQ(shownCampaign(), (std::vector<bool>{false, false, true}));
    // The key does the same as ToggleDisplay once a frame has run, and from the third page it
    // returns to the first.
    w().input().PressKey(Key::Alpha0);
    Show();
    EXPECT_EQ(shownCampaign(), (std::vector<bool>{true, false, false}));

    auto shownEndless = [&] {
        return std::vector<bool>{menu_->EndlessScoreGO[0]->activeSelf(),
                                 menu_->EndlessScoreGO[1]->activeSelf()};
    };
    const std::vector<bool> first = {true, false};
    const std::vector<bool> second = {false, true};
    // The first call leaves the first page showing, although it was already active; after that the
    // two pages alternate.
    for (const auto& expected : {first, second, first, second}) {
        menu_->ToggleDisplay2();
        EXPECT_EQ(shownEndless(), expected);
    }
}

}  // namespace
}  // namespace calcora
