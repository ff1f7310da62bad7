/*
 * Tests the page menu at two levels. PanelMenu puts a NextMenu over empty panels and calls its
 * methods directly, to check which page it is on, which panels show and which keys it stores. The
 * journey tests load the real scenes and use taps and typed text, from the hub through the pages
 * into a round. In both, a page is reached by walking there from the main page, because many of
 * the menu's methods do nothing when called on the wrong page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "menus/background_scrolling.h"
#include "menus/next_menu.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "support/menus_world.h"

namespace calcora {
namespace {

using menus_test::MenusWorld;

// One step of simulated time; the tests here count in these frames, not in real time.
constexpr float kFrame = 1.0f / 60.0f;

// The menu over plain panels, all shown but the main page's companions as a scene starts them.
struct PanelMenu {
    PanelMenu() {
        GameObject* root = world.CreateObject("Menu");
        for (const char* name :
             {"Title", "ButtonHolder", "Main", "Difficulty", "Settings", "Credits", "Levels",
              "Endless", "CampaignScores", "EndlessScores", "Achievements", "Character"}) {
            GameObject* panel = world.CreateObject(name, root);
            // Only these three begin active, so each other panel seen later was opened by the
            // menu.
            panel->SetActive(std::string(name) == "Title" || std::string(name) == "ButtonHolder" ||
                             std::string(name) == "Main");
        }
        // The panels are assigned before the first tick, so the menu's start finds its references
        // in place.
        menu = root->AddComponent<NextMenu>();
        menu->Title = Panel("Title");
        menu->ButtonHolder = Panel("ButtonHolder");
        menu->mainMenu = Panel("Main");
        menu->difficultyMenu = Panel("Difficulty");
        menu->settingsMenu = Panel("Settings");
        menu->creditsMenu = Panel("Credits");
        menu->levelMenu = Panel("Levels");
        menu->Endless = Panel("Endless");
        menu->HighscoreMenuCampaign = Panel("CampaignScores");
        menu->HighscoreMenuEndless = Panel("EndlessScores");
        menu->AchivementMenu = Panel("Achievements");
        menu->CharacterImage = Panel("Character");
        GameObject* field = world.CreateObject("NameField", root);
        name = field->AddComponent<InputField>();
        menu->PlayerName2 = name;
        // Runs the menu's start. Tests that write a key afterwards replace what the start stored,
        // such as the default player name.
        world.Tick(kFrame);
    }
    // The true makes the search include inactive objects; without it the hidden panels would not
    // be found, and most are hidden at the start.
    GameObject* Panel(const char* panelName) { return world.Find(panelName, true); }
    bool Shown(const char* panelName) { return Panel(panelName)->activeSelf(); }
    // Exactly these pages' panels show (the title and bar are checked apart).
    void ExpectOnlyShown(const std::vector<std::string>& shown) {
        // Goes through all ten pages rather than just the wanted ones, so a page left open by
        // mistake fails too.
        for (const char* panel : {"Main", "Difficulty", "Settings", "Credits", "Levels", "Endless",
                                  "CampaignScores", "EndlessScores", "Achievements", "Character"}) {
            const bool want = std::find(shown.begin(), shown.end(), panel) != shown.end();
            EXPECT_EQ(Shown(panel), want) << panel;
        }
    }

    // The world owns the objects; menu and name only point into it and are good for as long as
    // this struct lives.
    World world{QuietWorldOptions(1)};
    NextMenu* menu = nullptr;
    InputField* name = nullptr;
};

// Inheriting PanelMenu gives each test a menu of its own. Tests that run a table build a further
// PanelMenu per row, so that no row starts on the page where the last one ended.
class PageMenuTest : public ::testing::Test, public PanelMenu {};

// One way back: reach walks from the main page to the page under test, before confirms the
// arrival, and after and shownAfter tell where a single step back must land.
struct BackCase {
    const char* from;
    std::function<void(NextMenu&)> reach;
    eMenuPage before;
    eMenuPage after;
    std::vector<std::string> shownAfter;
};

TEST_F(PageMenuTest, BackGoesOnePageUpTheCampaignPathAndFromEveryOtherPageToTheMain) {
    const std::vector<BackCase> cases = {
        {"difficulty",
         [](NextMenu& m) { m.ChangeButtonTextToDifficulty(); },
         eMenuPage::Difficulty,
         eMenuPage::MainMenu,
         {"Main"}},
        {"stages",
         [](NextMenu& m) {
             // The chapter comes first, since the stages open only out of the chapters page. Back
             // from here undoes just the last step.
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(1);
         },
         eMenuPage::Levels,
         eMenuPage::Difficulty,
         {"Difficulty"}},
        {"character",
         [](NextMenu& m) {
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(1);
             m.SelectLevel();
         },
         eMenuPage::Character,
         eMenuPage::Levels,
         {"Levels"}},
        {"settings",
         [](NextMenu& m) { m.SelectSettings(); },
         eMenuPage::Settings,
         eMenuPage::MainMenu,
         {"Main"}},
        {"credits",
         [](NextMenu& m) { m.SelectCredits(); },
         eMenuPage::Credits,
         eMenuPage::MainMenu,
         {"Main"}},
        {"endless scores",
         [](NextMenu& m) {
             // The endless scores are a second panel of the same page: page() stays Highscore, and
             // back goes to the main page, not to the campaign scores.
             m.SelectHighscore();
             m.SelectEndlessHighscore();
         },
         eMenuPage::Highscore,
         eMenuPage::MainMenu,
         {"Main"}},
        {"achievements",
         [](NextMenu& m) { m.SelectAchivement(); },
         eMenuPage::Achivement,
         eMenuPage::MainMenu,
         {"Main"}},
        {"endless",
         [](NextMenu& m) { m.SelectEndless(); },
         eMenuPage::Endless,
         eMenuPage::MainMenu,
         {"Main"}},
        {"endless's chapters",
         [](NextMenu& m) {
             // The chapters panel opened from the endless page does not change page(), which stays
             // Endless. That is why back leads to the main page here, while the same panel on the
             // campaign path is a page of its own.
             m.SelectEndless();
             m.ChangeButtonTextToDifficulty();
         },
         eMenuPage::Endless,
         eMenuPage::MainMenu,
         {"Main"}},
        {"endless's character",
         [](NextMenu& m) {
             // Choosing a chapter on this path skips the stages and goes on to the character,
             // still as Endless, so one step back leaves the whole path.
             m.SelectEndless();
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(2);
         },
         eMenuPage::Endless,
         eMenuPage::MainMenu,
         {"Main"}},
        {"main", [](NextMenu&) {}, eMenuPage::MainMenu, eMenuPage::MainMenu, {"Main"}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.from);
        PanelMenu fresh;
        c.reach(*fresh.menu);
        // A wrong starting page would make the checks after the step back meaningless, so the test
        // stops here.
        ASSERT_EQ(fresh.menu->page(), c.before);
        fresh.menu->ReturnToMainMenu();
        EXPECT_EQ(fresh.menu->page(), c.after);
        fresh.ExpectOnlyShown(c.shownAfter);
        // The title and bar must be back as well, which matters for the score and trophy pages
        // that hide them.
        EXPECT_TRUE(fresh.Shown("Title"));
        EXPECT_TRUE(fresh.Shown("ButtonHolder"));
    }
}

TEST_F(PageMenuTest, BackTwiceFromTheCharacterPageReachesTheChapters) {
    // Three steps forward reach the character page, two steps back pass the stages and end on the
    // chapters. The second step works only if the first one updated the page and not just the
    // panels.
    menu->ChangeButtonTextToDifficulty();
    menu->SelectDifficulty(0);
    menu->SelectLevel();
    menu->ReturnToMainMenu();
    menu->ReturnToMainMenu();
    EXPECT_EQ(menu->page(), eMenuPage::Difficulty);
    ExpectOnlyShown({"Difficulty"});
}

TEST_F(PageMenuTest, TheScoreAndTrophyPagesHideTheTitleAndBar) {
    // Both pages are opened through member pointers, each on a new menu, since neither can be
    // reached from the other.
    for (auto open : {&NextMenu::SelectHighscore, &NextMenu::SelectAchivement}) {
        PanelMenu fresh;
        (fresh.menu->*open)();
        EXPECT_FALSE(fresh.Shown("Title"));
        EXPECT_FALSE(fresh.Shown("ButtonHolder"));
        EXPECT_FALSE(fresh.Shown("Main"));
    }
    // Opens the score page first; SelectEndlessHighscore does nothing elsewhere. The two calls
    // that follow must swap the panels, never show both.
    menu->SelectHighscore();
    menu->SelectEndlessHighscore();
    ExpectOnlyShown({"EndlessScores"});
    menu->SelectCampaignHighscore();
    ExpectOnlyShown({"CampaignScores"});
}

// Operations called on a page they are not for change neither the page nor the panels.
struct OffPageCase {
    // The name labels the trace, reach sets up the page, and call is the operation that must have
    // no effect there.
    const char* name;
    std::function<void(NextMenu&)> reach;
    std::function<void(NextMenu&)> call;
};

TEST_F(PageMenuTest, OperationsOffTheirPageDoNothing) {
    const std::vector<OffPageCase> cases = {
        {"stage choice on the main page", [](NextMenu&) {}, [](NextMenu& m) { m.SelectLevel(); }},
        {"stage choice on the chapters", [](NextMenu& m) { m.ChangeButtonTextToDifficulty(); },
         [](NextMenu& m) { m.SelectLevel(); }},
        {"stage choice on the endless page", [](NextMenu& m) { m.SelectEndless(); },
         [](NextMenu& m) { m.SelectLevel(); }},
        {"character on the main page", [](NextMenu&) {}, [](NextMenu& m) { m.Character(1); }},
        {"character on the stages",
         [](NextMenu& m) {
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(0);
         },
         [](NextMenu& m) { m.Character(1); }},
        {"settings from the chapters", [](NextMenu& m) { m.ChangeButtonTextToDifficulty(); },
         [](NextMenu& m) { m.SelectSettings(); }},
        {"endless from the settings", [](NextMenu& m) { m.SelectSettings(); },
         [](NextMenu& m) { m.SelectEndless(); }},
        {"endless scores on the main page", [](NextMenu&) {},
         [](NextMenu& m) { m.SelectEndlessHighscore(); }},
    };
    for (const OffPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        PanelMenu fresh;
        c.reach(*fresh.menu);
        const eMenuPage before = fresh.menu->page();
        std::vector<bool> shown;
        // Records the state of each child of the menu, title, bar and name field included. The
        // comparison below goes by position, so it relies on the children keeping their order.
        for (GameObject* panel : fresh.world.Find("Menu")->children())
            shown.push_back(panel->activeSelf());
        c.call(*fresh.menu);
        EXPECT_EQ(fresh.menu->page(), before);
        size_t i = 0;
        for (GameObject* panel : fresh.world.Find("Menu")->children())
            EXPECT_EQ(panel->activeSelf(), shown[i++]) << panel->name();
        // An ignored character choice must not leave a stored gender behind either; panels alone
        // would not reveal that.
        EXPECT_FALSE(fresh.world.prefs().HasKey(keys::kGender));
        EXPECT_FALSE(fresh.world.quitRequested());
    }
    // The same call is made twice, first on the settings page and then on the main page. The
    // request to quit may appear only after the second.
    menu->SelectSettings();
    menu->SelectExit();
    EXPECT_FALSE(world.quitRequested()) << "exit is on the main page only";
    menu->ReturnToMainMenu();
    menu->SelectExit();
    EXPECT_TRUE(world.quitRequested());
}

// What each choice stores, on whatever page it is made.
struct KeyCase {
    const char* name;
    std::function<void(NextMenu&)> reach;
    std::function<void(NextMenu&)> call;
    // The preference the choice writes, and below it the value expected there.
    std::string_view key;
    int want;
};

TEST_F(PageMenuTest, ChoicesStoreTheirKeys) {
    // Two of the results are easy to get wrong: a chapter is stored even when chosen on the main
    // page, and LevelSelection stores 8 for 2 and for 0 alike, whatever its argument.
    const std::vector<KeyCase> cases = {
        {"chapter on the chapters page", [](NextMenu& m) { m.ChangeButtonTextToDifficulty(); },
         [](NextMenu& m) { m.SelectDifficulty(2); }, keys::kDifficulty, 2},
        {"chapter on the main page", [](NextMenu&) {}, [](NextMenu& m) { m.SelectDifficulty(1); },
         keys::kDifficulty, 1},
        {"mode anywhere", [](NextMenu& m) { m.SelectSettings(); },
         [](NextMenu& m) { m.SetMode(3); }, keys::kMode, 3},
        {"stage 8 whatever is asked", [](NextMenu&) {}, [](NextMenu& m) { m.LevelSelection(2); },
         keys::kLevelToLoad, 8},
        {"stage 8 for stage 0", [](NextMenu& m) { m.ChangeButtonTextToDifficulty(); },
         [](NextMenu& m) { m.LevelSelection(0); }, keys::kLevelToLoad, 8},
        {"the boy on the character page",
         [](NextMenu& m) {
             // Character ignores calls away from its page, so this row has to walk the whole
             // campaign path before the choice counts.
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(0);
             m.SelectLevel();
         },
         [](NextMenu& m) { m.Character(1); }, keys::kGender, 1},
        {"the girl on the endless path",
         [](NextMenu& m) {
             // The endless path has no stage step: the chapter choice leads straight to the
             // character, where the gender is accepted.
             m.SelectEndless();
             m.ChangeButtonTextToDifficulty();
             m.SelectDifficulty(1);
         },
         [](NextMenu& m) { m.Character(0); }, keys::kGender, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PanelMenu fresh;
        // 77 is a value none of the choices write. Without it, a choice that should store 0 could
        // not be told from one that stored nothing.
        fresh.world.prefs().SetInt(c.key, 77);
        c.reach(*fresh.menu);
        c.call(*fresh.menu);
        EXPECT_EQ(fresh.world.prefs().GetInt(c.key), c.want);
    }
}

TEST_F(PageMenuTest, CreditsThatCloseThemselvesLeaveTheMenuOnTheMainPage) {
    menu->SelectCredits();
    // With the panel still active, a frame must not move the menu off the credits.
    world.Tick(kFrame);
    EXPECT_EQ(menu->page(), eMenuPage::Credits) << "still running";
    // Plays the part of credits that end on their own, with no call to the menu. The menu notices
    // the closed panel during the next frame, so the page is right only after that tick.
    Panel("Credits")->SetActive(false);
    world.Tick(kFrame);
    EXPECT_EQ(menu->page(), eMenuPage::MainMenu);
    ExpectOnlyShown({"Main"});
}

TEST_F(PageMenuTest, TheStartMarksNoNextLevelAndNamesAFirstPlayer) {
    // No call is needed here: the tick in the fixture's constructor has already run the menu's
    // start over a new store.
    EXPECT_EQ(world.prefs().GetString(keys::kNextLevel), "false");
    EXPECT_EQ(world.prefs().GetString(keys::kPlayerName), "Player");
}

TEST_F(PageMenuTest, AnEmptyNameFieldKeepsTheStoredNameATypedOneReplacesIt) {
    for (const std::string typed : {"", "Ada"}) {
        PanelMenu fresh;
        // Overwrites the default name stored by the start. Kim must then survive an empty field
        // and give way to Ada.
        fresh.world.prefs().SetString(keys::kPlayerName, "Kim");
        fresh.name->SetText(typed);
        // The field is read when the character is chosen, and that works on the character page
        // only, hence the three steps before it.
        fresh.menu->ChangeButtonTextToDifficulty();
        fresh.menu->SelectDifficulty(0);
        fresh.menu->SelectLevel();
        fresh.menu->Character(0);
        EXPECT_EQ(fresh.world.prefs().GetString(keys::kPlayerName), typed.empty() ? "Kim" : typed);
        // A choice of character also leaves the pages for the loading state, whether or not a name
        // was typed.
        EXPECT_EQ(fresh.menu->page(), eMenuPage::LoadScene);
    }
}

TEST_F(PageMenuTest, TwentyEscapesMakeEveryFrameLogEnableUntilBack) {
    Log& log = world.log();
    // Stops one press short of the limit. Press and release get a frame each, so that every round
    // of the loop counts as a new press and not as a key held down.
    for (int i = 0; i < NextMenu::kTimesToHit - 1; ++i) {
        world.input().PressKey(Key::Escape);
        world.Tick(kFrame);
        world.input().ReleaseKey(Key::Escape);
        world.Tick(kFrame);
    }
    EXPECT_EQ(log.CountContaining("Allow HACKS"), NextMenu::kTimesToHit - 1);
    EXPECT_EQ(log.CountContaining("ENABLE!"), 0);
    // The press that completes the count.
    world.input().PressKey(Key::Escape);
    world.Tick(kFrame);
    world.input().ReleaseKey(Key::Escape);
    for (int i = 0; i < 4; ++i) world.Tick(kFrame);
    // One line from the frame of the last press and four from the frames after it. The line comes
    // from the state, not from the key, which is already up.
    EXPECT_EQ(log.CountContaining("ENABLE!"), 5) << "one line a frame";
    EXPECT_EQ(menu->page(), eMenuPage::MainMenu) << "nothing else changes";

    // Going back also restores the count, even when the menu is on the main page already. The log
    // is cleared so that the 0 below speaks for the following frame alone.
    menu->ReturnToMainMenu();
    log.ClearCaptured();
    world.Tick(kFrame);
    EXPECT_EQ(log.CountContaining("ENABLE!"), 0);
    EXPECT_EQ(menu->timesToHit(), NextMenu::kTimesToHit);
    // Tap takes one off the same counter as the key does, and ResetUnlock puts it back to the full
    // number.
    menu->Tap();
    EXPECT_EQ(menu->timesToHit(), NextMenu::kTimesToHit - 1);
    menu->ResetUnlock();
    EXPECT_EQ(menu->timesToHit(), NextMenu::kTimesToHit);
}

// The page menu as a player reaches it: from the hub's options bar, by taps alone.
class PageMenuJourney : public ::testing::Test {
  protected:
    // Each journey calls this first. A failed ASSERT in here leaves only this helper, so the test
    // that called it still runs on.
    void OpenClassicMenu() {
        game.OpenOptionsBar();
        game.Tap("ClassicMenuButton");
        game.AwaitLoad();
        ASSERT_EQ(game.scene(), kMenuScene.name);
        // A couple of frames for the new scene to settle before anything in it is tapped.
        game.Frames(2);
    }
    // Looks the menu up on each call, as it exists only while its scene is loaded. The result is
    // dereferenced unchecked, so call it after OpenClassicMenu.
    NextMenu& menu() const { return *game.world->FindObjectOfType<NextMenu>(); }
    MenusWorld game{8};
};

TEST_F(PageMenuJourney, FromTheHubThroughChapterStageAndCharacterIntoTheRound) {
    OpenClassicMenu();
    EXPECT_TRUE(game.Shown("MainMenuPanel"));
    game.Tap("MenuStoryButton");
    EXPECT_TRUE(game.Shown("DifficultyPanel"));
    game.Tap("MediumButton");
    // The next tap needs this page, so the test ends here if it did not open.
    ASSERT_TRUE(game.Shown("LevelsPanel"));
    // The stages panel holds one page per chapter, and only the page of the chosen chapter may
    // show.
    EXPECT_TRUE(game.Shown("MediumPage"));
    EXPECT_FALSE(game.Shown("EasyPage"));
    game.Tap("MediumStage1");
    ASSERT_TRUE(game.Shown("CharacterPanel"));
    EXPECT_EQ(game.Object("PlayerName").GetComponent<Text>()->text, "Player");

    // The tap gives the field the focus; text typed without it would have nowhere to go. The frame
    // after the typing lets the field take it in before the character is chosen.
    game.Tap("NameField");
    game.world->input().TypeText("Noor");
    game.Frame();
    game.Tap("BoyButton");
    game.AwaitLoad();
    // Runs the game for at most 10 seconds of its time and returns as soon as the round's scene is
    // there.
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == kGameScene.name; }, 10.0));
    game.Frames(3);
    ASSERT_NE(GameManager::instance(*game.world), nullptr);
    EXPECT_EQ(GameManager::instance(*game.world)->gamestate, eGameState::playing);
    Prefs& prefs = game.world->prefs();
    EXPECT_EQ(prefs.GetInt(keys::kMode), 1);
    EXPECT_EQ(prefs.GetInt(keys::kDifficulty), 1);
    // Stages are stored from 0, so the button numbered 1 gives 0, just as Medium, the second
    // chapter, gives 1 above.
    EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 0);
    EXPECT_EQ(prefs.GetInt(keys::kGender), 1);
    EXPECT_EQ(prefs.GetString(keys::kPlayerName), "Noor");
}

TEST_F(PageMenuJourney, BackFromTheCharacterToTheStagesToTheChaptersAndHome) {
    OpenClassicMenu();
    game.Tap("MenuStoryButton");
    game.Tap("EasyButton");
    game.Tap("EasyStage1");
    ASSERT_TRUE(game.Shown("CharacterPanel"));
    // Each tap on the same button goes up one page: character to stages, stages to chapters,
    // chapters to main.
    game.Tap("MenuBackButton");
    EXPECT_TRUE(game.Shown("LevelsPanel"));
    EXPECT_FALSE(game.Shown("CharacterPanel"));
    game.Tap("MenuBackButton");
    EXPECT_TRUE(game.Shown("DifficultyPanel"));
    EXPECT_FALSE(game.Shown("LevelsPanel"));
    game.Tap("MenuBackButton");
    EXPECT_TRUE(game.Shown("MainMenuPanel"));
    // Leaving for the hub is a button of its own; back stops at the main page.
    game.Tap("MenuHubButton");
    EXPECT_TRUE(game.RunUntil([&] { return game.scene() == kHubScene.name; }, 10.0));
}

TEST_F(PageMenuJourney, TheBackgroundScrollsBehindThePages) {
    OpenClassicMenu();
    RectTransform& first = *game.Object("BackgroundTile1").GetComponent<RectTransform>();
    RectTransform& second = *game.Object("BackgroundTile2").GetComponent<RectTransform>();
    const float start = first.anchoredPosition.x;
    // A second is enough for movement to show. The test asks only for the direction, to the left,
    // and not for a speed.
    game.Seconds(1.0);
    EXPECT_LT(first.anchoredPosition.x, start);
    // The tiles must move by the same amount: a gap other than one tile width would leave a hole
    // or an overlap between them.
    EXPECT_FLOAT_EQ(second.anchoredPosition.x - first.anchoredPosition.x,
                    backgroundScrolling::kTileWidth)
        << "the tiles keep their distance";
    // The canvas with the lower sorting order is drawn first, which keeps the background under the
    // pages.
    EXPECT_LT(game.Object("BackgroundCanvas").GetComponent<Canvas>()->sortingOrder,
              game.Object("MenuCanvas").GetComponent<Canvas>()->sortingOrder);
}

TEST(PageMenuEndlessJourney, EachEndlessModeGoesFromItsChapterToTheCharacterAndIntoItsRound) {
    struct Case {
        const char* button;
        int mode;
        std::string_view scene;
    };
    // Time attack is mode 3 and shares the scene of the story rounds; the arena is mode 2 and has
    // a scene to itself.
    for (const Case& c :
         {Case{"TimeAttackButton", 3, kGameScene.name}, Case{"ArenaButton", 2, kArenaScene.name}}) {
        SCOPED_TRACE(c.button);
        MenusWorld game;
        // Stored before the menu opens, so its start must keep this name rather than put the
        // default in its place.
        game.world->prefs().SetString(keys::kPlayerName, "Sam");
        game.OpenOptionsBar();
        game.Tap("ClassicMenuButton");
        game.AwaitLoad();
        ASSERT_EQ(game.scene(), kMenuScene.name);
        game.Tap("MenuEndlessButton");
        game.Tap(c.button);
        // The mode button leads to the same chapters panel the story uses, and the endless panel
        // has to make way for it.
        ASSERT_TRUE(game.Shown("DifficultyPanel"));
        EXPECT_FALSE(game.Shown("EndlessPanel"));
        game.Tap("HardButton");
        ASSERT_TRUE(game.Shown("CharacterPanel"));
        EXPECT_FALSE(game.Shown("LevelsPanel")) << "the endless path has no stage page";
        EXPECT_EQ(game.Object("PlayerName").GetComponent<Text>()->text, "Sam");
        game.Tap("GirlButton");
        ASSERT_TRUE(game.RunUntil([&] { return game.scene() == c.scene; }, 10.0));
        Prefs& prefs = game.world->prefs();
        EXPECT_EQ(prefs.GetInt(keys::kMode), c.mode);
        EXPECT_EQ(prefs.GetInt(keys::kDifficulty), 2);
        EXPECT_EQ(prefs.GetInt(keys::kGender), 0);
        EXPECT_EQ(prefs.GetString(keys::kPlayerName), "Sam");
    }
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with r from 0 to 10
// and o starting at 10, 10 < 10 fails and the result is false.
bool Overlap(const Rect& r, const Rect& o) {
    return r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
           o.y < r.y + r.height;
}

// Each page fits the screen from 4:3 to 21:9, and the buttons beside it keep clear of it.
TEST(PageMenuLayout, EachPageFitsTheScreenAndItsButtonsKeepClear) {
    // taps leads from the main page to the page under test, card is the part that holds its
    // content, and beside lists the parts that must stay off the card.
    struct PageCase {
        std::vector<const char*> taps;
        const char* card;
        std::vector<const char*> beside;
    };
    const std::vector<PageCase> pages = {
        {{}, "MainMenuPanelCard", {"MenuTitle", "MenuBackButton", "MenuHubButton"}},
        {{"MenuStoryButton"}, "DifficultyPanelCard", {"MenuTitle", "MenuBackButton"}},
        {{"MenuStoryButton", "EasyButton"}, "EasyPage", {"LevelsTitle", "MenuBackButton"}},
        {{"MenuStoryButton", "EasyButton", "EasyStage1"},
         "CharacterPanelCard",
         {"MenuTitle", "MenuBackButton", "MenuHubButton"}},
        {{"MenuEndlessButton"}, "EndlessPanelCard", {"MenuTitle", "MenuHubButton"}},
        {{"MenuSettingsButton"}, "SettingsCard", {"MenuTitle", "MenuBackButton"}},
        {{"MenuHighscoreButton"}, "ScoreCard", {"MenuHighscoreCanvasBack"}},
        {{"MenuAchievementButton"}, "TrophyCard", {"MenuTrophyCanvasBack"}},
    };
    // With the height kept at 720, the widths give 16:9, 4:3 and 21:9, so only the horizontal room
    // changes.
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
        for (const PageCase& page : pages) {
            SCOPED_TRACE(std::string(page.card) + " at " + std::to_string(screen.width));
            MenusWorld game;
            // The size is set before the menu's scene loads, so the layout is built for this
            // screen from the start.
            game.world->screen() = screen;
            game.Load(kMenuScene.name);
            game.Frames(2);
            for (const char* tap : page.taps) game.Tap(tap);
            game.Frame();
            ASSERT_TRUE(game.Shown(page.card));
            // Positions are read as screen rectangles, which makes parts with different parents
            // comparable.
            auto rect = [&](const char* name) {
                return game.Object(name).GetComponent<RectTransform>()->ScreenRect();
            };
            for (const char* part : page.beside) {
                ASSERT_TRUE(game.Shown(part)) << part;
                const Rect r = rect(part);
                // The parts beside the card are checked against the left and right edges only; the
                // card itself is checked on all four sides below.
                EXPECT_GE(r.x, 0.0f) << part;
                EXPECT_LE(r.x + r.width, static_cast<float>(screen.width)) << part;
                EXPECT_FALSE(Overlap(r, rect(page.card))) << part;
            }
            const Rect card = rect(page.card);
            EXPECT_GE(card.x, 0.0f);
            EXPECT_LE(card.x + card.width, static_cast<float>(screen.width));
            EXPECT_GE(card.y, 0.0f);
            EXPECT_LE(card.y + card.height, static_cast<float>(screen.height));
        }
    }
}

TEST_F(PageMenuJourney, AClosedStageTakesNoTap) {
    OpenClassicMenu();
    game.Tap("MenuStoryButton");
    game.Tap("HardButton");
    // On an open stage this tap would lead to the character page, as MediumStage1 does. Here the
    // menu must stay where it is.
    game.Tap("HardStage1");
    EXPECT_EQ(menu().page(), eMenuPage::Levels) << "only stages 1 to 9 are open";
    EXPECT_TRUE(game.Shown("LevelsPanel"));
}

}  // namespace
}  // namespace calcora
