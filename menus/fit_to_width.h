#pragma once

#include "platform/behaviour.h"

namespace calcora {

// Scales a wide panel down, about its pivot, until it fits its parent's width with `margin` on
// each side: the parent is as wide as the screen's shape makes it (a 4:3 screen's canvas is
// narrower than a 16:9 one's), the panel's layout stays the same.
class FitToWidth : public Behaviour {
  public:
    float margin = 16.0f;

    void LateUpdate() override;
};

}  // namespace calcora
