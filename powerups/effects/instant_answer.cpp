#include "powerups/effects/instant_answer.h"

#include "flow/point_system.h"
#include "flow/round_links.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "menus/correct_particle.h"
#include "platform/world.h"
#include "powerups/effects/question_steps.h"
#include "powerups/powerup_sound.h"
#include "progress/level_controller.h"

namespace calcora {

// Rewards like a correct answer made with the cubes, except that it counts no daily task, adds
// nothing to a time-attack run's total, ignores the bonus reward and leaves a carried cube
// alone. Keep the next question before the points and the time: when it ends the stage, the
// stage-clear screen settles the score at once, without them.
void InstantAnswer::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::InstantAnswerSound);
    if (HUDButtonScript* hud = RoundHud(w, "correct answer flash")) hud->CorrectAnswerEffect();
    if (CorrectParticle* particle = PartOrSkip(w, CorrectParticle::instance(w), "CorrectParticle",
                                               "correct answer particles")) {
        particle->bPlaying = true;
    }
    ClearAnswerSlots(w);
    ClearPickedFlag(w);
    GoToNextQuestion(w);
    if (PointSystem* score =
            PartOrSkip(w, PointSystem::instance(w), "PointSystem", "adding the points")) {
        score->AddScore(kAnswerPoints);
    }
    ShowQuestionPanel(w);
    if (TimerScript* timer =
            PartOrSkip(w, TimerScript::instance(w), "TimerScript", "adding time")) {
        timer->AddTime(kAnswerSeconds);
    }
    if (LevelController* levels =
            PartOrSkip(w, LevelController::Instance(w), "LevelController", "giving experience")) {
        levels->lb.GiveExp();
    }
    DealNumbers(w);
}

void InstantAnswer::RemoveEffect() {}

}  // namespace calcora
