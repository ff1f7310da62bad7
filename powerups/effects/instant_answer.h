#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Counts the current question as answered: points, time and experience once, and the
// next question.
class InstantAnswer final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 180.0f; }
    float effectDuration() const override { return 0.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
