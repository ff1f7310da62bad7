/*
 * Zooms the camera by a change of finger spread in pixels. The pinch and the wheel are both turned
 * into such a change and meet in Zoom, which moves the orthographic size or the field of view and
 * clamps the result.
 */
#include "player/pinch_zoom.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <sstream>

#include "platform/camera.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr float kNearestSize = 2.0f;
constexpr float kTopDownSize = 3.0f;
constexpr float kFarthestSize = 3.0f;
constexpr float kNarrowestView = 0.1f;
constexpr float kWidestView = 179.9f;

}  // namespace

void PinchZoom::FixedUpdate() {
    const Input& input = world().input();
    if (input.touchCount() != 2) return;
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    // Position minus delta is where a finger was before its last move, so no spread has to be kept
    // between calls.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    Zoom(before - now);
}

void PinchZoom::Update() {
    // A notch up brings the view closer, as fingers spreading apart do.
    const float notches = world().input().mouseScrollDelta();
    if (notches != 0.0f) Zoom(-notches * kWheelSpread);
}

void PinchZoom::Zoom(float change) {
    Camera* camera = cam.get();
    if (!camera) return;
    if (camera->orthographic) {
        // A negative change clamps to 0 here, so the branch that zooms in works out its own step
        // from -change. One notch down gives 200 * 0.0005 = 0.1.
        const float step = std::clamp(change * orthoZoomSpeed, 0.0f, 1.0f);
        std::ostringstream line;
        line << step;
        world().log().Info(line.str());
        if (change > 0.0f) {
            camera->orthographicSize += step;
        } else if (change < 0.0f) {
            camera->orthographicSize -= std::clamp(-change * orthoZoomSpeed, 0.0f, 1.0f);
        }
        // The top-down view shows the board at one size only.
        const Camera* main = Camera::main(world());
        const CameraFollow* follow = main ? main->GetComponent<CameraFollow>() : nullptr;
        const bool topDown = follow && follow->followDistance == 0.0f;
        // In the top-down view both limits are 3, which undoes whatever step was just applied.
        camera->orthographicSize = std::clamp(camera->orthographicSize,
                                              topDown ? kTopDownSize : kNearestSize, kFarthestSize);
    } else {
        camera->fieldOfView = std::clamp(camera->fieldOfView + change * perspectiveZoomSpeed,
                                         kNarrowestView, kWidestView);
    }
}

}  // namespace calcora
