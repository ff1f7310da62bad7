/*
 * Runs the older menu as a state machine: menuPage says which page is open, and the button
 * handlers check it before they swap panels and move on. The story path goes from the main page
 * through difficulty, levels and character to the load, while the endless path stays on the
 * Endless page until a character is chosen. Choices pass to the round through the preference
 * store, so they must be written before LoadScene starts the loader. ReturnToMainMenu walks the
 * same pages backwards.
 */
#include "menus/next_menu.h"

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "menus/audio_script.h"
#include "menus/new_loader.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/save_load.h"
#include "story/crawling_credits.h"

namespace calcora {

namespace {

// A panel left unset in the scene is skipped, so the page logic still runs without it.
void Show(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* object = panel.get()) object->SetActive(shown);
}

}  // namespace

void NextMenu::Awake() {
    SaveLoad::Load(world());
}

void NextMenu::Start() {
    Prefs& prefs = world().prefs();
    // The value is the text "false", not a number, so code that reads this key has to compare
    // strings.
    prefs.SetString(keys::kNextLevel, "false");
    if (prefs.GetString(keys::kPlayerName).empty()) prefs.SetString(keys::kPlayerName, "Player");
    if (AudioScript* audio = AudioScript::instance(world())) audio->playBGMMenu();
}

// Escape and Tap count down the same counter. From 20, the twentieth step brings it to 0, and the
// second message is then logged every frame until ResetUnlock or ReturnToMainMenu puts it back to
// 20.
void NextMenu::Update() {
    if (world().input().GetKeyDown(Key::Escape)) {
        --nTimetoHit;
        world().log().Info("Allow HACKS");
    }
    if (nTimetoHit <= 0) world().log().Info("ENABLE!");
    // The credits close themselves once they have run; the menu goes back with them.
    if (GameObject* credits = creditsMenu.get();
        menuPage == eMenuPage::Credits && credits && !credits->activeSelf()) {
        // This sets the page to MainMenu, so the test above fails on the next frame and the return
        // runs once.
        ReturnToMainMenu();
    }
}

void NextMenu::ChangeButtonTextToDifficulty() {
    if (menuPage == eMenuPage::MainMenu) {
        Show(mainMenu, false);
        Show(difficultyMenu, true);
        menuPage = eMenuPage::Difficulty;
    } else if (menuPage == eMenuPage::Endless) {
        // The page stays Endless while the difficulty panel is up. SelectDifficulty relies on this
        // to go straight to the character panel, and ReturnToMainMenu to close the whole path at
        // once.
        Show(Endless, false);
        Show(mainMenu, false);
        Show(difficultyMenu, true);
    }
}

// The story path goes on to the level panel; the endless path has no levels and opens the
// character panel.
void NextMenu::SelectDifficulty(int difficulty) {
    world().prefs().SetInt(keys::kDifficulty, difficulty);
    if (menuPage == eMenuPage::Difficulty) {
        Show(difficultyMenu, false);
        Show(levelMenu, true);
        menuPage = eMenuPage::Levels;
    } else if (menuPage == eMenuPage::Endless) {
        Show(difficultyMenu, false);
        Show(CharacterImage, true);
    }
}

void NextMenu::SelectEndless() {
    if (menuPage != eMenuPage::MainMenu) return;
    Show(Endless, true);
    Show(mainMenu, false);
    menuPage = eMenuPage::Endless;
}

// Only opens the character panel and shows the stored name; the stage itself is not recorded here.
void NextMenu::SelectLevel() {
    if (menuPage != eMenuPage::Levels) return;
    Show(levelMenu, false);
    Show(CharacterImage, true);
    if (Text* name = PlayerName1.get()) name->text = world().prefs().GetString(keys::kPlayerName);
    menuPage = eMenuPage::Character;
}

// The number must be a RoundMode value, as the cast takes it unchanged. It has to be stored before
// Character runs, because the loader reads the mode to choose the scene.
void NextMenu::SetMode(int mode) {
    WriteRoundMode(world().prefs(), static_cast<RoundMode>(mode));
}

// Both paths end here, which is why two pages are accepted.
void NextMenu::Character(int gender) {
    if (menuPage != eMenuPage::Character && menuPage != eMenuPage::Endless) return;
    Prefs& prefs = world().prefs();
    prefs.SetInt(keys::kGender, gender);
    // An empty field keeps the stored name, which Start has already made non-empty.
    if (InputField* field = PlayerName2.get(); field && !field->text().empty()) {
        prefs.SetString(keys::kPlayerName, field->text());
    }
    // Set before the call because LoadScene refuses any other page. It also makes a second press
    // return at the top, so the load starts once.
    menuPage = eMenuPage::LoadScene;
    LoadScene(0);
}

// The argument is ignored: the preferences decide what is loaded. AudioScript starts the load only
// when the scene has no NewLoader.
void NextMenu::LoadScene(int /*level*/) {
    if (menuPage != eMenuPage::LoadScene) return;
    Show(loadingImage, true);
    if (NewLoader* loader = NewLoader::instance(world())) {
        loader->LoadLegacy1();
    } else if (AudioScript* audio = AudioScript::instance(world())) {
        audio->loadNewScene();
    }
}

void NextMenu::SelectSettings() {
    if (menuPage != eMenuPage::MainMenu) return;
    Show(mainMenu, false);
    Show(settingsMenu, true);
    menuPage = eMenuPage::Settings;
}

void NextMenu::SelectCredits() {
    if (menuPage != eMenuPage::MainMenu) return;
    // The Credits case of ReturnToMainMenu undoes this by starting the menu music again.
    if (AudioScript* audio = AudioScript::instance(world())) audio->playBGMCredit();
    Show(mainMenu, false);
    Show(creditsMenu, true);
    if (CrawlingCredits* credits = CC.get()) credits->setCrawlingToTrue();
    menuPage = eMenuPage::Credits;
}

void NextMenu::SelectHighscore() {
    if (menuPage != eMenuPage::MainMenu) return;
    Show(Title, false);
    Show(ButtonHolder, false);
    Show(mainMenu, false);
    Show(HighscoreMenuCampaign, true);
    menuPage = eMenuPage::Highscore;
}

// The two lists are tabs of one page, so switching leaves menuPage alone and going back hides
// both.
void NextMenu::SelectCampaignHighscore() {
    if (menuPage != eMenuPage::Highscore) return;
    Show(HighscoreMenuEndless, false);
    Show(HighscoreMenuCampaign, true);
}

void NextMenu::SelectEndlessHighscore() {
    if (menuPage != eMenuPage::Highscore) return;
    Show(HighscoreMenuCampaign, false);
    Show(HighscoreMenuEndless, true);
}

void NextMenu::SelectAchivement() {
    if (menuPage != eMenuPage::MainMenu) return;
    Show(Title, false);
    Show(ButtonHolder, false);
    Show(mainMenu, false);
    Show(AchivementMenu, true);
    menuPage = eMenuPage::Achivement;
}

void NextMenu::SelectExit() {
    if (menuPage == eMenuPage::MainMenu) world().RequestQuit();
}

// Goes back one step, not always to the main page. From Character it takes three calls: to Levels,
// to Difficulty, then to MainMenu. Cases that return leave the main panel as it is; those that
// break reach the last line and show it.
void NextMenu::ReturnToMainMenu() {
    nTimetoHit = kTimesToHit;
    Show(Title, true);
    Show(ButtonHolder, true);
    switch (menuPage) {
        case eMenuPage::Difficulty:
            Show(difficultyMenu, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::Settings:
            Show(settingsMenu, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::Credits:
            if (AudioScript* audio = AudioScript::instance(world())) audio->playBGMMenu();
            if (CrawlingCredits* credits = CC.get()) credits->setCrawlingToFalse();
            Show(creditsMenu, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::Character:
            Show(CharacterImage, false);
            Show(levelMenu, true);
            menuPage = eMenuPage::Levels;
            return;
        case eMenuPage::Levels:
            Show(levelMenu, false);
            Show(difficultyMenu, true);
            menuPage = eMenuPage::Difficulty;
            return;
        case eMenuPage::Highscore:
            Show(HighscoreMenuCampaign, false);
            Show(HighscoreMenuEndless, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::Achivement:
            Show(AchivementMenu, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::Endless:
            // Any of these three may be the one showing, since the page does not change along the
            // endless path.
            Show(difficultyMenu, false);
            Show(Endless, false);
            Show(CharacterImage, false);
            menuPage = eMenuPage::MainMenu;
            break;
        case eMenuPage::MainMenu:
        case eMenuPage::LoadScene:
            return;
    }
    Show(mainMenu, true);
}

void NextMenu::LevelSelection(int /*level*/) {
    // The stage buttons store the stage chosen; this older binding always stored 8.
    world().prefs().SetInt(keys::kLevelToLoad, 8);
}

void NextMenu::Tap() {
    --nTimetoHit;
}

void NextMenu::ResetUnlock() {
    nTimetoHit = kTimesToHit;
}

}  // namespace calcora
