/*
 * Hides numbers on the board while the effect runs and shows them again when it ends, handing the
 * current answer to HideNumbers.
 */
#include "powerups/remove_half.h"

#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/number_hiding.h"
#include "powerups/powerup_sound.h"
#include "questions/answer_manager.h"

namespace calcora {

void RemoveHalf::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::RemoveHalfSound);
    AnswerManager* answers = AnswerManager::instance(w);
    if (!answers) {
        w.log().Info("AnswerManager not present: skipped hiding numbers");
        return;
    }
    // Integer division rounds down: 7 normal cubes give 3.
    HideNumbers(w, answers->fCurrentQuestionAnswer, CountNormalCubes(w) / 2);
}

void RemoveHalf::RemoveEffect() {
    ShowHiddenNumbers(world());
}

}  // namespace calcora
