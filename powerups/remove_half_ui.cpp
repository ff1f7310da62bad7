/*
 * Binds the button to the player's RemoveHalf component and leaves the fill alone during its
 * effect.
 */
#include "powerups/remove_half_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/remove_half.h"

namespace calcora {

PowerupBase* RemoveHalfUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<RemoveHalf>();
}

bool RemoveHalfUI::FillsDuringEffect() const {
    return false;
}

}  // namespace calcora
