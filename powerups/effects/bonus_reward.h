#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// While it runs, every correct answer gives experience twice.
class BonusReward final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 120.0f; }
    float effectDuration() const override { return 20.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
