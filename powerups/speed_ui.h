#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the Speed power-up.
class SpeedUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
};

}  // namespace calcora
