#pragma once

#include <string>

#include "flow/pref_keys.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;
class World;

// Holds the answer the current question expects, shows what the player has picked up, checks it
// and rewards or penalises the player. After a correct answer it deals the number cubes anew so
// that exactly one shows the next answer. In the arena it checks the picked equation instead.
// Its object is named "AnswerPanel".
class AnswerManager : public Behaviour {
  public:
    static AnswerManager* instance(World& world);

    void Awake() override;
    // The developer key S counts as a correct answer.
    void Update() override;

    const std::string& Answer() const { return fCurrentQuestionAnswer; }
    void SetQuestionAnswer(std::string ans) { fCurrentQuestionAnswer = std::move(ans); }

    // The player control's pick-up: shows the cube's text and takes it as the player's answer.
    void SetAnswer(const std::string& ans);
    // The arena's pick-ups: the first number slot while it is empty, else the second.
    void SetMultipleAnswer(const std::string& ans);
    void SetSymbolANswer(const std::string& ans);
    void RemoveAnswer();
    // Empties the slot filled last; the equation line shows what is left.
    void RemoveMultipleAnswer();

    // Compares the picked-up text with the expected answer, character for character; nothing
    // happens while nothing is picked up.
    void CheckAnswer();
    // Computes the picked equation once all three slots are filled and compares it with the
    // target; shows the equation line either way.
    void CheckMultipleAnswer();
    // Moves the number cubes to random free cells and deals the answer and decoys over them.
    void ChangeAnswer();
    // A new arena board: the four operators, a target from 0 to 49 and numbers around it.
    void ChangeMultiAnswer();
    // Puts the player on a random free cell.
    void ReSpawn();
    // The arena's skip: costs 10 points and deals a new board.
    void SkipQuestion();
    // The arena's three slots emptied, and the player's carried cubes forgotten (a match's new
    // target from the other device starts the equation again).
    void EmptyArenaSlots();
    void ForgetCarriedCubes();

    // The slots and the arena's target line (set in the scene).
    Ref<Text> go_Answer;
    Ref<Text> go_Answer2;
    Ref<Text> go_SymbolAnswer;
    Ref<Text> Go_Question;

    std::string fCurrentQuestionAnswer;
    std::string fSelectedAnswer;
    // Set while the bonus-reward power-up runs: each correct answer gives experience twice.
    bool BonusReward = false;

    // The equation line as the slots stand, "____" and "_" for the empty ones.
    std::string EquationLine() const;

  private:
    void RewardCorrectAnswer(bool releaseCarriedCube, bool addTime);
    void PunishWrongAnswer();
    void GiveExperience();
    void PlayCorrectParticle();
};

}  // namespace calcora
