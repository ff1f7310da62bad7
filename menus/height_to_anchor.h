#pragma once

#include "platform/behaviour.h"

namespace calcora {

// Places a UI element by its transform's local height, so that a mover made for the 3D
// transform (the credits' easing mover) moves it on a canvas: up the screen as the height grows.
class HeightToAnchor : public Behaviour {
  public:
    void LateUpdate() override;

    // The height at which the element stands at `anchorY`, and canvas units per unit of height.
    float originHeight = 0.0f;
    float anchorY = 0.0f;
    float unitsPerHeight = 1.0f;
};

}  // namespace calcora
