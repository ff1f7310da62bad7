#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"

namespace calcora {

// On every cube of the board: a touch on the cube, or a joystick push toward it, makes it the
// player's move target. "Joypad" chooses which of the two is listened to.
class MouseClick : public Behaviour {
  public:
    // The cube's own x and z at the height of a tap target; a moving cube changes it.
    glm::vec3 vPosition{0.0f};

    void Start() override;

    // The touch going down on the cube.
    void MouseDown();
    // A joystick push toward the cube, accepted while the player stands still.
    void JoyDown();

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;

  private:
    void Target();
};

}  // namespace calcora
