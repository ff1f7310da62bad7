/*
 * Connects the button to the NoSlowDown component found on the player object.
 */
#include "powerups/no_slow_down_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/no_slow_down.h"

namespace calcora {

PowerupBase* NoSlowDownUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<NoSlowDown>();
}

}  // namespace calcora
