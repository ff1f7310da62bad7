/*
 * Connects the button to the JumpOverGap component found on the player object.
 */
#include "powerups/jump_over_gap_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/jump_over_gap.h"

namespace calcora {

PowerupBase* JumpOverGapUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<JumpOverGap>();
}

}  // namespace calcora
