/*
 * Connects the button to the InstantAnswer component found on the player object.
 */
#include "powerups/instant_answer_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/instant_answer.h"

namespace calcora {

PowerupBase* InstantAnswerUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<InstantAnswer>();
}

}  // namespace calcora
