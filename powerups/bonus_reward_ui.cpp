/*
 * Ties the button to the BonusReward component found on the given player object.
 */
#include "powerups/bonus_reward_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/bonus_reward.h"

namespace calcora {

PowerupBase* BonusRewardUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<BonusReward>();
}

}  // namespace calcora
