/*
 * Picks the player's Teleport component as the effect behind this button.
 */
#include "powerups/teleport_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/teleport.h"

namespace calcora {

PowerupBase* TeleportUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<Teleport>();
}

}  // namespace calcora
