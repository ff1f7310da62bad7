/*
 * Binds the button to the SkipQuestion component on the player, or to nullptr without one.
 */
#include "powerups/skip_question_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/skip_question.h"

namespace calcora {

PowerupBase* SkipQuestionUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<SkipQuestion>();
}

}  // namespace calcora
