#include "player/joystick_controller.h"

#include "platform/camera.h"
#include "platform/transform.h"
#include "platform/ui/virtual_stick.h"
#include "platform/world.h"
#include "player/ground_ray.h"
#include "player/mouse_click.h"

namespace calcora {

namespace {

constexpr float kDeadZone = 0.05f;

}  // namespace

VirtualStick* JoystickController::FindJoystick() {
    // A hidden stick is looked up once too: the scheme in use may hide it for a whole round.
    if (!joystick_) {
        GameObject* holder = world().Find("Joystick", true);
        joystick_ = holder ? holder->GetComponent<VirtualStick>() : nullptr;
    }
    VirtualStick* stick = joystick_.get();
    return stick && stick->isActiveAndEnabled() ? stick : nullptr;
}

void JoystickController::Update() {
    World& w = world();
    // A held round takes no steps: a push now would walk the player off once it resumes.
    if (w.time().timeScale == 0.0f) return;
    const VirtualStick* stick = FindJoystick();
    if (!stick) return;
    const glm::vec2 push = stick->Direction();
    InputVector = {push.x, push.y, 0.0f};
    if (glm::length(InputVector) <= kDeadZone) return;

    const Camera* camera = Camera::main(w);
    const CameraFollow* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    offset = follow && follow->followDistance == 0.0f ? 0.0f : kAngledOffset;

    // Keys and a pad's d-pad give four directions; in the angled view the board is seen turned
    // and its cells lie between those, so a push that does not come from a finger on the stick
    // takes the board's own directions in both views: up and right walk +z and +x.
    const float turn = stick->held() ? offset : 0.0f;
    const glm::vec3 flat = glm::normalize(glm::vec3(push.x, 0.0f, push.y));
    const glm::vec3 direction = EulerToQuat({0.0f, turn, 0.0f}) * flat;
    const Ray ray{transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), direction};
    const auto hit = w.physics().RaycastFromInside(ray, outLength);
    GameObject* cube = hit ? hit->gameObject() : nullptr;
    if (!cube || !IsGround(*cube)) return;
    if (MouseClick* click = cube->GetComponent<MouseClick>()) click->JoyDown();
}

}  // namespace calcora
