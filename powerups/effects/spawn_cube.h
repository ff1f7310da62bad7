#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Lets the player bring one cube back into a gap by tapping its glowing placeholder.
class SpawnCube final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 60.0f; }
    float effectDuration() const override { return 10.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
