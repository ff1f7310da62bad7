#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the SkipQuestion power-up.
class SkipQuestionUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
};

}  // namespace calcora
