#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class VirtualStick;

// On the player's object: a push of the on-screen joystick makes the cube next to the player
// in that direction the move target, so holding it walks the player cell by cell.
class JoystickController : public Behaviour {
  public:
    static constexpr float kAngledOffset = 45.0f;

    // The joystick's x and y, 0 as third value.
    glm::vec3 InputVector{0.0f};
    // Degrees the push is turned about the vertical axis: the angled view looks across the
    // board diagonally.
    float offset = kAngledOffset;
    // Reach of the push ray.
    float outLength = 0.7f;

    void Update() override;

  private:
    VirtualStick* FindJoystick();
    Ref<VirtualStick> joystick_;
};

}  // namespace calcora
