#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/world.h"

namespace calcora {

Camera* Camera::main(World& world) {
    Camera* any = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!any) any = c;
    }
    return any;
}

glm::mat4 Camera::viewMatrix() const {
    const uint64_t version = transform().worldVersion();
    if (matrices_.placementVersion != version) {
        // Rigid placement only: scale on a camera does not change what it sees.
        const glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform().position()) *
                                    glm::mat4_cast(transform().rotation());
        matrices_.view = glm::inverse(placement);
        matrices_.placementVersion = version;
        matrices_.lens.aspect = std::numeric_limits<float>::quiet_NaN();  // the product is stale
    }
    return matrices_.view;
}

const Camera::Matrices& Camera::CurrentMatrices(float aspect) const {
    const glm::mat4 view = viewMatrix();
    const Lens lens{orthographic,  fieldOfView,  orthographicSize,
                    nearClipPlane, farClipPlane, aspect};
    // A NaN never equals itself, so a lens with one is made again each time, as it was before.
    if (!(matrices_.lens == lens)) {
        matrices_.viewProjection = projectionMatrix(aspect) * view;
        matrices_.lens = lens;
        matrices_.inverseMade = false;
    }
    return matrices_;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // A window narrower than the narrowest layout sees as far to the sides as that one, and
    // further up and down, so that a board seen upright is not cut to a few cubes.
    const float taller = aspect > 0.0f ? std::max(1.0f, kNarrowestAspect / aspect) : 1.0f;
    if (orthographic) {
        const float h = orthographicSize * taller, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    float fov = glm::radians(fieldOfView);
    if (taller > 1.0f) fov = 2.0f * std::atan(std::tan(fov * 0.5f) * taller);
    return glm::perspectiveLH_NO(fov, aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Screen& s = world().screen();
    const float aspect = s.aspect();
    const glm::vec2 ndc(2.0f * screen.x / s.width - 1.0f, 1.0f - 2.0f * screen.y / s.height);
    const Matrices& m = CurrentMatrices(aspect);
    if (!m.inverseMade) {
        matrices_.inverseViewProjection = glm::inverse(m.viewProjection);
        matrices_.inverseMade = true;
    }
    const glm::mat4& inv = m.inverseViewProjection;
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Screen& s = this->world().screen();
    const Matrices& m = CurrentMatrices(s.aspect());
    const glm::vec4 clip = m.viewProjection * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 local = glm::vec3(m.view * glm::vec4(world, 1.0f));
    return {(ndc.x + 1.0f) * 0.5f * s.width, (1.0f - ndc.y) * 0.5f * s.height, local.z};
}

glm::vec3 CameraFollow::Goal(const GameObject& t) const {
    const glm::vec3 p = t.transform().position();
    const float distance = Distance();
    const float up = zoomIn ? zoomedHeight : height;
    return p + glm::vec3(0.0f, up, -distance);
}

float CameraFollow::Distance() const {
    // Straight above (no distance) there is nothing to close in from.
    if (followDistance == 0.0f) return 0.0f;
    return zoomIn ? zoomedDistance : followDistance;
}

void CameraFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const glm::vec3 goal = Goal(*t);
    const float dt = world().time().unscaledDeltaTime;
    const float k = smoothing <= 0.0f ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    transform().SetPosition(glm::mix(transform().position(), goal, k));
    transform().LookAt(t->transform().position() + lookOffset);
}

void CameraFollow::Snap() {
    GameObject* t = target.get();
    if (!t) return;
    transform().SetPosition(Goal(*t));
    transform().LookAt(t->transform().position() + lookOffset);
}

}  // namespace calcora
