/*
 * Pays out a correct answer in one go and moves the round on. Each part of the round is looked up
 * on its own, and a missing one costs only its own step plus a log line. The old answer and the
 * picked flag are cleared before the question advances; the new numbers are dealt at the very end.
 */
#include "powerups/instant_answer.h"

#include "flow/point_system.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "menus/correct_particle.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"
#include "progress/level_controller.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {
// Added once per use, whatever the question.
constexpr int kAnswerPoints = 100;
constexpr float kAnswerSeconds = 7.0f;
}  // namespace

// Rewards like a correct answer made with the cubes, except that it counts no daily task, adds
// nothing to a time-attack run's total, ignores the bonus reward and leaves a carried cube
// alone.
void InstantAnswer::ApplyEffect() {
    World& w = world();
    Log& log = w.log();
    // Both pointers are fetched once and used again further down, so these parts must outlive the
    // whole call.
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    AnswerManager* answers = AnswerManager::instance(w);

    PlayPowerupSound(w, &AudioScript::InstantAnswerSound);
    if (hud) {
        hud->CorrectAnswerEffect();
    } else {
        log.Info("HUDButtonScript not present: skipped correct answer flash");
    }
    if (CorrectParticle* particle = CorrectParticle::instance(w)) {
        particle->bPlaying = true;
    } else {
        log.Info("CorrectParticle not present: skipped correct answer particles");
    }
    // Has to come before NextQuestion, so that the slots being emptied are those of the question
    // just answered.
    if (answers) {
        answers->RemoveAnswer();
    } else {
        log.Info("AnswerManager not present: skipped clearing the answer slots");
    }
    if (hud) {
        hud->ResetToPickUp();
    } else {
        log.Info("HUDButtonScript not present: skipped clearing the picked flag");
    }
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->NextQuestion();
    } else {
        log.Info("QuestionManager not present: skipped the next question");
    }
    if (PointSystem* score = PointSystem::instance(w)) {
        score->AddScore(kAnswerPoints);
    } else {
        log.Info("PointSystem not present: skipped adding the points");
    }
    if (hud) {
        hud->DisplayQnsScreenAlways();
    } else {
        log.Info("HUDButtonScript not present: skipped showing the question panel");
    }
    // The reward is a fixed 7.0 passed to the timer, however long the question has been open.
    if (TimerScript* timer = TimerScript::instance(w)) {
        timer->AddTime(kAnswerSeconds);
    } else {
        log.Info("TimerScript not present: skipped adding time");
    }
    if (LevelController* levels = LevelController::Instance(w)) {
        levels->lb.GiveExp();
    } else {
        log.Info("LevelController not present: skipped giving experience");
    }
    // Dealing waits until the question has changed, so that it happens for the new question and
    // not for the one just rewarded.
    if (answers) {
        answers->ChangeAnswer();
    } else {
        log.Info("AnswerManager not present: skipped dealing the numbers");
    }
}

// Points, time and experience are kept, so there is nothing to take back.
void InstantAnswer::RemoveEffect() {}

}  // namespace calcora
