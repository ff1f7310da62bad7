#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the NoSlowDown power-up.
class NoSlowDownUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
};

}  // namespace calcora
