#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "story/storyboard_content.h"

namespace calcora {

class CameraFollow;
class GameObject;
class Text;
struct Sprite;

// What happens between a round scene coming up and its timer starting. A story stage fades in
// from black, shows the stage's dialogue line by line (typed out, with portraits), stepping on
// a tap, and then counts down "3", "2", "1", "G0!"; the first stage offers its eight tutorial
// pages before the count-down. The other modes only count down. Escape pressed twice skips to
// the count-down. When the count-down ends the round timer starts and the camera zooms in.
class StoryboardScript : public Behaviour {
  public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Bound to controls in the scene. A tap on the overlay steps: it finishes the line being
    // typed, else shows the next line, the next tutorial page or, at the end, the count-down.
    void Next();
    void Tutorial();
    void SkipAll();
    void Choice1();
    void Choice2();
    void SelectedAnswer1();
    void SelectedAnswer2();
    void StartEndDialogue();

    // Timed sequences, owned by this component.
    Routine Pause();
    Routine StartSlowFade();
    Routine ReadyGO();
    Routine StartDialogue(std::string sDialogue, std::string sName);
    Routine FadeInCharacter(int nLeftRight, int nChar);

    // What the overlay shows: a line or a tutorial page waiting for a tap; the count-down.
    bool WaitingForTap() const;
    bool CountingDown() const { return bCountdownRunning; }
    bool RoundStarted() const { return bRoundStarted; }

    // Set in the scene.
    Ref<Text> ReadyGo;
    Ref<CameraFollow> cam;
    Ref<GameObject> StoryboardParent;
    Ref<GameObject> DialogueBox;
    std::array<Ref<GameObject>, 2> CharPos;  // [0] left, [1] right; each with an Image
    std::vector<Ref<GameObject>> TutorialGo;
    std::shared_ptr<Sprite> Girl;
    std::shared_ptr<Sprite> Boy;
    std::vector<std::shared_ptr<Sprite>> Characters;  // entry 0 is the player
    Ref<Text> TextArea;
    Ref<Text> TextType;
    Ref<GameObject> Darken;

    // The current dialogue, one entry per line.
    std::vector<std::string> LevelStory;
    std::vector<std::string> LevelSpeaker;
    std::vector<std::string> LevelCharacter;  // "1000" the player speaks, "0000" anyone else
    std::vector<std::string> LevelPortrait;
    std::vector<PortraitSide> LevelSide;

    std::string sPlayerName = "Player";
    bool bHasStartedStory = false;
    int nDialogueIndex = 0;
    bool bInDialogue = false;
    int nTutorialIndex = -1;
    bool bWantToQuit = false;

  private:
    void LoadDialogue(std::string_view name);
    void FillTutorialPages();
    void ShowLine(int index);
    void FinishLine();
    void CloseDialogue();
    void CloseTutorial();
    bool TutorialOpen() const;
    GameObject* TutorialContainer() const;
    int PortraitIndex(const std::string& portrait);
    std::string WithPlayerName(std::string text) const;

    std::optional<StoryboardContent> content;
    bool bHonoursEscape = false;   // modes 1 to 3
    bool bOffersTutorial = false;  // the first stage's dialogue
    bool bLineShown = false;
    bool bCountdownRunning = false;
    bool bRoundStarted = false;
    RoutineId typingRoutine = 0;
    std::array<int, 2> shownPortrait{-1, -1};
};

}  // namespace calcora
