/*
 * Drops the current question and everything the player had begun for it, then brings up the next
 * one.
 */
#include "powerups/effects/skip_question.h"

#include "board/cube_node.h"
#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "powerups/effects/question_steps.h"
#include "powerups/powerup_sound.h"

namespace calcora {

void SkipQuestion::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::SkipQuestionSound);
    ClearAnswerSlots(w);
    if (PlayerControl* control = RoundPlayer(w, "giving back the carried cube")) {
        if (GameObject* carried = control->goPickUpBlock.get()) {
            // The cube is released before the reference to it is reset, since afterwards it could
            // no longer be reached from here.
            if (CubeNode* cube = carried->GetComponent<CubeNode>()) cube->UnUsed();
            control->goPickUpBlock.Reset();
        }
    }
    ClearPickedFlag(w);
    GoToNextQuestion(w);
    ShowQuestionPanel(w);
    DealNumbers(w);
}

// Nothing to undo.
void SkipQuestion::RemoveEffect() {}

}  // namespace calcora
