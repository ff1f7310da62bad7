#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class CrawlingCredits;
class GameObject;
class InputField;
class Text;

// The page the older menu shows. Endless covers its whole path (its difficulty and character
// panels too), which is why back from it always goes to the main page.
enum class eMenuPage {
    MainMenu = 0,
    Difficulty = 1,
    Settings = 2,
    Credits = 3,
    LoadScene = 4,
    Character = 5,
    Levels = 6,
    Highscore = 7,
    Achivement = 8,
    Endless = 9,
};

// The page menu: shows and hides its panels, keeps the current page, writes the player's
// choices into the preference store and starts the round. An operation called on a page it
// does not belong to changes nothing (apart from the key it writes on every page).
class NextMenu : public Behaviour {
  public:
    static constexpr int kTimesToHit = 20;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeButtonTextToDifficulty();
    void SelectDifficulty(int difficulty);
    void SelectEndless();
    void SelectLevel();
    void SetMode(int mode);
    void Character(int gender);
    void LoadScene(int level);
    void SelectSettings();
    void SelectCredits();
    void SelectHighscore();
    void SelectCampaignHighscore();
    void SelectEndlessHighscore();
    void SelectAchivement();
    void SelectExit();
    void ReturnToMainMenu();
    void LevelSelection(int level);
    void Tap();
    void ResetUnlock();

    eMenuPage page() const { return menuPage; }
    int timesToHit() const { return nTimetoHit; }

    // Set in the scene.
    Ref<GameObject> Title, ButtonHolder;
    Ref<GameObject> mainMenu, difficultyMenu, settingsMenu, creditsMenu, levelMenu, Endless,
        HighscoreMenuCampaign, HighscoreMenuEndless, AchivementMenu;
    Ref<GameObject> CharacterImage;
    Ref<GameObject> loadingImage;  // may stay empty where the loader shows its own canvas
    Ref<Text> PlayerName1;
    Ref<InputField> PlayerName2;
    Ref<CrawlingCredits> CC;

  private:
    eMenuPage menuPage = eMenuPage::MainMenu;
    int nTimetoHit = kTimesToHit;
};

}  // namespace calcora
