#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "questions/question_type.h"
#include "questions/ratio_question.h"

namespace calcora {

class Text;
class World;

// Runs the questions of one game scene: draws the stage's questions at scene start, shows them
// one after another as they are answered, and ends the stage when they run out.
class QuestionManager : public Behaviour {
  public:
    static QuestionManager* instance(World& world);

    void Awake() override;
    // Reads "NUMOFQUESTION", draws that many questions in a random order and shows the first.
    void Start() override;

    // Positions still queued after the one on show.
    int QuestionLeft() const { return static_cast<int>(QuestionQueue.size()); }
    // The questions a player answers to clear the stage (the last ones drawn stay queued), and
    // the number of the one on show among them, from 1; skipping one does not move it.
    int QuestionsToAnswer() const;
    int QuestionNumber() const;
    // A random whole number from min to max - 1 not handed out before; min (logged) once the
    // range has none left.
    int UniqueRandomInt(int min, int max);
    void SetQuestionText(const std::string& _text);
    // After a correct answer: the next question, or the end of the stage once fewer than three
    // positions are queued.
    void NextQuestion();
    // Sends the question on show to the back of the queue and shows the next one.
    void SkipQuestion();
    // Deals the number cubes anew for the question on show.
    void ChangeAnswer();
    // Ends the stage, by mode; only the first call does anything.
    void Next();

    void RandomSelectQnsForLevel();
    void initRatioQns();
    void initializeQns();
    void CurrentQuestion(int _QuestionIndex, QuestionType type);

    // The question's text element (set in the scene).
    Ref<Text> GO_Question;

    int nNumOfQuestionOnBoard = 42;
    int numOfRatioQNS = 42;
    int totalNumofQns = 42;
    std::vector<RatioQuestion> RatioQNS;
    std::vector<int> SelectedQns;
    int CurrentIndex = 0;
    // Row i: the index of a question in RatioQNS and its QuestionType.
    std::vector<std::array<int, 2>> QuestionIndex;
    std::string sCurrentQns;
    std::string sCurrentAns;
    std::deque<int> QuestionQueue;
    std::vector<int> usedValues;

  private:
    void ShowPosition(int position);
    bool bStageEnded = false;
};

}  // namespace calcora
