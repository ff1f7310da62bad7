/*
 * Gives the shared button code the SnipeAnswer component that the player object carries.
 */
#include "powerups/snipe_answer_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/snipe_answer.h"

namespace calcora {

PowerupBase* SnipeAnswerUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<SnipeAnswer>();
}

}  // namespace calcora
