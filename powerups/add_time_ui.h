#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the AddTime power-up.
class AddTimeUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
};

}  // namespace calcora
