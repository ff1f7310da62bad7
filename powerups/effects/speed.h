#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Doubles the player's speed; at its end halves the speed then in force.
class Speed final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 30.0f; }
    float effectDuration() const override { return 10.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
