/*
 * Abandons the current question: it clears the answer, gives back the carried cube, moves to the
 * next question and deals the numbers again. A part that is not present is logged and skipped, so
 * the remaining steps still run.
 */
#include "powerups/skip_question.h"

#include "board/cube_node.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/powerup_sound.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

void SkipQuestion::ApplyEffect() {
    World& w = world();
    Log& log = w.log();
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    AnswerManager* answers = AnswerManager::instance(w);

    PlayPowerupSound(w, &AudioScript::SkipQuestionSound);
    if (answers) {
        answers->RemoveAnswer();
    } else {
        log.Info("AnswerManager not present: skipped clearing the answer slots");
    }
    if (PlayerControl* control = PlayerControl::OnPlayer(w)) {
        if (GameObject* carried = control->goPickUpBlock.get()) {
            // The cube is marked unused before the player's reference to it is cleared; clearing
            // alone would leave the cube's own state as it was.
            if (CubeNode* cube = carried->GetComponent<CubeNode>()) cube->UnUsed();
            control->goPickUpBlock.Reset();
        }
    } else {
        log.Info("PlayerControl not present: skipped giving back the carried cube");
    }
    if (hud) {
        hud->ResetToPickUp();
    } else {
        log.Info("HUDButtonScript not present: skipped clearing the picked flag");
    }
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        // Has to come before the panel is shown and the numbers are dealt, as both steps are meant
        // for the new question.
        questions->NextQuestion();
    } else {
        log.Info("QuestionManager not present: skipped the next question");
    }
    if (hud) {
        hud->DisplayQnsScreenAlways();
    } else {
        log.Info("HUDButtonScript not present: skipped showing the question panel");
    }
    if (answers) {
        answers->ChangeAnswer();
    } else {
        log.Info("AnswerManager not present: skipped dealing the numbers");
    }
}

// Nothing needs undoing; the empty override also keeps the base class from logging "No Effect!".
void SkipQuestion::RemoveEffect() {}

}  // namespace calcora
