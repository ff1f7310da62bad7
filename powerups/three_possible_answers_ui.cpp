/*
 * Picks the player's ThreePossibleAnswers component as the effect that the shared button code
 * works with.
 */
#include "powerups/three_possible_answers_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/three_possible_answers.h"

namespace calcora {

PowerupBase* ThreePossibleAnswersUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<ThreePossibleAnswers>();
}

}  // namespace calcora
