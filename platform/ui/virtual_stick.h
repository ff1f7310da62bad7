#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"

namespace calcora {

// The on-screen stick. Dragging from its centre gives a direction of length up to 1; while the
// input axes it follows are off centre (keys or a gamepad, set by the backend), they drive it
// instead.
class VirtualStick : public Behaviour {
  public:
    float handleRange = 1.0f;  // fraction of the control's half size the handle may travel
    float deadZone = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";  // up is positive

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }  // up is positive
    glm::vec2 Direction() const;
    bool held() const { return held_; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // Hidden mid-drag, the release never arrives: let go.
    void OnDisable() override;

  private:
    void SetFromScreen(glm::vec2 screen);
    glm::vec2 touch_{0.0f};
    bool held_ = false;
};

}  // namespace calcora
