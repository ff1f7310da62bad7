#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Hides the numbers of half of the number cubes, never one showing the answer.
class RemoveHalf final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 60.0f; }
    float effectDuration() const override { return 10.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
