/*
 * Keeps the camera's view, the saved preference and the follow component's distance in agreement.
 * ChangeCamera sets all of them at once, while Update corrects only the distance when it strays
 * from the preference. Each frame Update also places the pivot for the follow component to chase,
 * and LateUpdate then aims the camera at the character, so it has to run after that component.
 * Until Start has found the follow component, none of this does anything.
 */
#include "player/camera_controller.h"

#include "flow/pref_keys.h"
#include "platform/camera.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr float kSettleSeconds = 0.1f;

}  // namespace

CameraController* CameraController::OnMainCamera(World& world) {
    Camera* camera = Camera::main(world);
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

void CameraController::Start() {
    if (sf) return;
    Camera* camera = Camera::main(world());
    sf = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    if (!sf) world().log().Warning("CameraController: the main camera has no CameraFollow");
}

void CameraController::Update() {
    CameraFollow* follow = sf.get();
    if (!follow) return;
    const bool topDown = world().prefs().GetInt(keys::kTopDown) == 1;
    const float wanted = topDown ? kTopDownDistance : kAngledDistance;
    // The difference must add up to more than a tenth of a second of frames before the distance is
    // changed.
    if (follow->followDistance != wanted) {
        timer += world().time().deltaTime;
        if (timer > kSettleSeconds) {
            follow->followDistance = wanted;
            timer = 0.0f;
        }
    }
    PlacePivot();
}

void CameraController::PlacePivot() {
    CameraFollow* follow = sf.get();
    GameObject* target = player.get();
    GameObject* chased = pivot.get();
    if (!follow || !target || !chased) return;
    const float distance = follow->Distance();
    const glm::vec3 behind(0.0f, 0.0f, -distance);
    // The heading never changes: its turn is worked out once, not on every frame.
    static const glm::quat heading = EulerToQuat({0.0f, kAngledHeading, 0.0f});
    // At distance 10, behind is (0, 0, -10) and turns to about (-7.2, 0, -6.9), so the pivot
    // stands about (-7.2, 0, 3.1) from the character. At distance 0 it stands on the character.
    const glm::vec3 turned = heading * behind;
    chased->transform().SetPosition(target->transform().position() + turned - behind);
}

void CameraController::LateUpdate() {
    // The follow component aimed at the set-aside point; the view centres on the character.
    CameraFollow* follow = sf.get();
    GameObject* target = player.get();
    if (!follow || !target || !pivot) return;
    follow->transform().LookAt(target->transform().position() + follow->lookOffset);
}

void CameraController::ChangeCamera() {
    World& w = world();
    CameraFollow* follow = sf.get();
    Camera* camera = Camera::main(w);
    if (!follow || !camera) {
        w.log().Error("CameraController: no main camera to switch");
        return;
    }
    Transform& view = camera->transform();
    glm::vec3 angles = view.eulerAngles();
    if (follow->followDistance != kAngledDistance) {
        follow->followDistance = kAngledDistance;
        angles.y = kAngledHeading;
        w.prefs().SetInt(keys::kTopDown, 0);
        camera->orthographicSize = kAngledSize;
    } else {
        follow->followDistance = kTopDownDistance;
        angles.y = 0.0f;
        w.prefs().SetInt(keys::kTopDown, 1);
        camera->orthographicSize = kTopDownSize;
    }
    view.SetEulerAngles(angles);
    // Distance and preference agree again, so a wait already begun is dropped.
    timer = 0.0f;
}

}  // namespace calcora
