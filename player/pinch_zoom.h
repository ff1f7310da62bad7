#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Camera;

// Two-finger zoom of the camera; on the desktop the mouse wheel stands in for the fingers.
class PinchZoom : public Behaviour {
  public:
    // Finger spread in pixels that one notch of the wheel stands for.
    static constexpr float kWheelSpread = 200.0f;

    Ref<Camera> cam;
    float perspectiveZoomSpeed = 0.0005f;
    float orthoZoomSpeed = 0.0005f;

    void FixedUpdate() override;
    void Update() override;

    // Zooms by a change of finger spread in pixels, positive when the fingers close.
    void Zoom(float change);
};

}  // namespace calcora
