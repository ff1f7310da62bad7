#pragma once

#include "powerups/powerup_button.h"

namespace calcora {

// The button of the RemoveHalf power-up. Unlike the other buttons it leaves its fill as it
// was (full, from the ready state) while the effect runs.
class RemoveHalfUI final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override;
    bool FillsDuringEffect() const override;
};

}  // namespace calcora
