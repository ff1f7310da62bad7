#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// While it runs, a tapped cube takes the player onto it at once.
class Teleport final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 60.0f; }
    float effectDuration() const override { return 5.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
