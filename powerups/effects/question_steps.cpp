/*
 * Wraps single calls on the answer manager, the question manager and the HUD, so that a power-up
 * can chain them without checking for each part itself. A wrapper whose part is absent does
 * nothing, and the following steps still run. The order is up to the caller: SkipQuestion clears
 * the old question's state first, then advances, shows the panel and deals numbers last.
 */
#include "powerups/effects/question_steps.h"

#include "flow/round_links.h"
#include "hud/hud_button_script.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

// The step text says what is being skipped if there is no answer manager.
AnswerManager* Answers(World& world, const char* step) {
    return PartOrSkip(world, AnswerManager::instance(world), "AnswerManager", step);
}

}  // namespace

void ClearAnswerSlots(World& world) {
    if (AnswerManager* answers = Answers(world, "clearing the answer slots"))
        answers->RemoveAnswer();
}

void ClearPickedFlag(World& world) {
    if (HUDButtonScript* hud = RoundHud(world, "clearing the picked flag")) hud->ResetToPickUp();
}

void GoToNextQuestion(World& world) {
    if (QuestionManager* questions = PartOrSkip(world, QuestionManager::instance(world),
                                                "QuestionManager", "the next question")) {
        questions->NextQuestion();
    }
}

void ShowQuestionPanel(World& world) {
    if (HUDButtonScript* hud = RoundHud(world, "showing the question panel")) {
        hud->DisplayQnsScreenAlways();
    }
}

void DealNumbers(World& world) {
    if (AnswerManager* answers = Answers(world, "dealing the numbers")) answers->ChangeAnswer();
}

}  // namespace calcora
