#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Adds ten seconds to the round's timer.
class AddTime final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 60.0f; }
    float effectDuration() const override { return 0.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
