#pragma once

#include <glm/glm.hpp>
#include <string>

#include "hud/round_settlement.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class AnswerManager;
class AudioScript;
class GameObject;
class PlayerControl;
class Text;
class World;

// The in-round head-up display: the pick/drop button, the question panel that slides in after
// every answer and out again, pause, the glowing placeholders that bring a used cube back, the
// help panel, the three short flashes of a right answer, a wrong answer and a new question, and
// the three end-of-round screens that show what the round's settlement gave.
class HUDButtonScript : public Behaviour {
  public:
    // The game time a stopped auto-hide clock holds: no real round lasts that long.
    static constexpr float kClockStopped = 2147483648.0f;

    static HUDButtonScript* instance(World& world);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons of the round.
    void PickDrop();
    void Pick();
    void Drop();
    void PauseButton();
    void TapClose();
    void ManualFade();
    void ToggleVisibilityQuestion();
    void SetTutorialToTrue();
    void SetTutorialToFalse();
    void CloseReward();
    void CloseReward2();
    void ResetToDrop() { bIsPicked = true; }
    void ResetToPickUp() { bIsPicked = false; }

    // The question panel.
    void DisplayQnsScreen();
    void DisplayQnsScreenAlways();
    void NewQuestion();

    // The flashes: timed sequences to start on this component, or the starters below.
    Routine CorrectAnswer();
    Routine WrongAnswer();
    Routine NextAnswer();
    void CorrectAnswerEffect();
    void WrongAnswerEffect();
    void NextAnswerEffect();

    // The placeholders over hidden cubes, through which a used cube comes back.
    void SpawnBlock();
    void ClickGlowingBlock();
    void ToggleClickGlowingBlock();

    // The end-of-round screens: each starts its timed sequence, which settles the round and shows
    // the result on its first step and then zooms the screen in.
    void StageClear();
    void StageFailed();
    void ClearEndless();
    Routine StageClearZoom();
    Routine StageFailedZoom();
    Routine ClearEndlessZoom();

    // True once one of the three screens has settled this round.
    bool RoundSettled() const { return settlement_.Settled(); }

    // The player carries a cube: the pick/drop button drops.
    bool bIsPicked = false;
    // Set by the answer checks while they run their effects.
    bool isRunning = false;

    // The question panel and its motion.
    Ref<GameObject> goQuestion;
    bool bIsQnsShown = true;
    bool bToggleQnsVisiblity = false;
    bool AutoHideQuestion = false;
    float fTimeStart = kClockStopped;
    glm::vec3 DefaultPosition{0.0f};
    glm::vec3 DefaultScale{1.0f};
    glm::vec3 EndPosition{0.0f};

    bool IsPaused = false;
    Ref<GameObject> Darken;

    Ref<GameObject> goSpawnText;
    int iEmptyBlocks = 0;
    bool IsSelectableBlock = false;

    Ref<GameObject> CorrectPanel;
    Ref<GameObject> WrongPanel;
    Ref<GameObject> NextPanel;

    Ref<GameObject> HelpGO;
    Ref<GameObject> RewardGO;
    Ref<GameObject> RewardGO2;

    // Stage clear.
    Ref<GameObject> StageClearParentGO;
    Ref<GameObject> StageClearGO;
    Ref<Text> SCscore;
    Ref<Text> SCTime;
    // Stage failed; goMedal2 has one child per stage, 0 to 7.
    Ref<GameObject> StageFailedParentGO;
    Ref<GameObject> StageFailedGO;
    Ref<Text> SCscore2;
    Ref<Text> SCTime2;
    Ref<GameObject> goMedal2;
    // Arena and time attack.
    Ref<GameObject> ClearEndlessParentGO;
    Ref<GameObject> ClearEndlessGO;
    Ref<Text> Player1Text;
    Ref<Text> Player2Text;
    // The end screen's star: gold for a round that made points, plain for one that made none.
    Ref<GameObject> goTrophy;
    Ref<GameObject> goNoTrophy;

  private:
    PlayerControl* Player();
    // In the arena, a press on a cube the player already carries puts it back.
    void PutBackStandingCube(PlayerControl& player, AnswerManager& answers);
    void StartPanelMoving() { bToggleQnsVisiblity = true; }
    // Marks the panel shown or hidden and starts it moving, with the auto-hide clock stopped.
    void MarkPanel(bool shown);
    void StartAutoHideClock();
    void StopAutoHideClock();
    void MovePanel();
    Routine Flash(Ref<GameObject> panel);
    Routine Zoom(Ref<GameObject> panel);
    // The first step of every screen: the panel at scale 0 and its parent shown.
    void OpenScreen(const Ref<GameObject>& parent, const Ref<GameObject>& panel);
    bool InGameScene() const;
    void ShowReward(const Ref<GameObject>& reward, const std::string& message);
    AudioScript* Audio(const char* sound);

    RoundSettlement settlement_;
};

}  // namespace calcora
