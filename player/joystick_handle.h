#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class VirtualStick;

// Moves the knob of the on-screen stick with the stick's direction, so a drag or an arrow key
// shows where the character is pushed.
class JoystickHandle : public Behaviour {
  public:
    Ref<VirtualStick> stick;
    // How far the knob's centre may leave the stick's centre, in canvas units.
    float travel = 60.0f;

    void LateUpdate() override;
};

}  // namespace calcora
