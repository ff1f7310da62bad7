#pragma once

#include "powerups/powerup_base.h"

namespace calcora {

// Moves on to the next question without points, time or experience, and gives a carried
// cube back to the board.
class SkipQuestion final : public PowerupBase {
  public:
    const ComponentType* typeUI() const override { return ButtonTypeByName(); }
    float coolDown() const override { return 30.0f; }
    float effectDuration() const override { return 0.0f; }
    void ApplyEffect() override;
    void RemoveEffect() override;
};

}  // namespace calcora
