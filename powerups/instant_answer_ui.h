#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the InstantAnswer power-up.
class InstantAnswerUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
};

}  // namespace calcora
