/*
 * Ties the button to the AddTime component on the given player object.
 */
#include "powerups/add_time_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/add_time.h"

namespace calcora {

PowerupBase* AddTimeUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<AddTime>();
}

}  // namespace calcora
