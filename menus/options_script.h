#pragma once

#include <cstdint>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/high_score_manager.h"

namespace calcora {

class CrawlingCredits;
class Dropdown;
class GameObject;
class World;

// The settings panel of the hub and of the round's pause menu: the switches for sound effects,
// music, vibration and the on-screen stick, which act at once; in the hub also the difficulty
// drop-down, the credits, the reset of the story records and the restart into the hub.
class OptionsScript : public Behaviour {
  public:
    // Points per star of a story stage: the high-score records' own figure.
    static constexpr int32_t scorePerStar = HighScoreManager::scorePerStar;
    // The scene the restart loads, as the restart has always named it.
    static constexpr std::string_view kRestartScene = "NewUI";

    void Start() override;
    void Update() override;

    // Each switch acts only while its value is exactly 0 or 1: another value is left alone.
    void setSETickToVisible();
    void setBGMTickToVisible();
    void setVibrationTickToVisible();
    void JoyPadToggle();
    // The gentle options, off until chosen: the right answer after a mistake, a relaxed timer.
    void ShowRightAnswerToggle();
    void RelaxedTimerToggle();
    void bringOutDropdown();
    void SavePrefs();
    void RestartApp();
    // Every story stage's best score, time and stars back to 0; the open stages and the
    // endless scores stay.
    void ResetHighScore();
    void ShowCredits();
    // The drop-down's change handler: the chosen chapter is "DIFFICULTY".
    void OnDifficultyChanged(int index);

    // Set in the scene.
    Ref<Dropdown> pDropDown;
    Ref<GameObject> soundEffectTickImage, bgmTickImage, vibrationTickImage, dPadImage;
    Ref<GameObject> showRightAnswerTick, relaxedTimerTick;
    Ref<GameObject> creditsPanel;
    Ref<CrawlingCredits> CC;
    // The round's on-screen stick: shown exactly while the joypad switch is on.
    Ref<GameObject> joystick;

    int iSESwitch = 0;
    int iBGMSwitch = 0;
    int iVSwitch = 0;
    int JoyPad = 0;
    int iShowRightAnswer = 0;
    int iRelaxedTimer = 0;
    bool _dropdown = false;

  private:
    bool InHub() const;
    void ShowJoystick();
};

// Loads a scene of the menus by name, matching the scene names without regard to case (the
// restart's "NewUI" is the hub "NewUi"). The one way this panel changes scenes.
void LoadMenuScene(World& world, std::string_view name);

}  // namespace calcora
