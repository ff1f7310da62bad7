/*
 * Picks the player's Speed component as the effect behind this button.
 */
#include "powerups/speed_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/speed.h"

namespace calcora {

PowerupBase* SpeedUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<Speed>();
}

}  // namespace calcora
