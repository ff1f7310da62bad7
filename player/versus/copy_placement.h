#pragma once

#include "platform/behaviour.h"

namespace calcora {

// Puts the other device's networked player where its synchronized position and rotation say,
// eased over a few frames so that movements that arrive in bursts still look like walking.
// Its own object the owner places itself.
class CopyPlacement : public Behaviour {
  public:
    // Share of the way to the reported place covered in a second.
    static constexpr float kCatchUpPerSecond = 12.0f;

    void Update() override;
};

}  // namespace calcora
