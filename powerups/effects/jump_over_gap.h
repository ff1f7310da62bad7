#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Turns the gaps that border the rest of the board into invisible cells that can be walked
// on, and back into gaps when it ends.
class JumpOverGap final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 60.0f; }
    float effectDuration() const override { return 10.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
