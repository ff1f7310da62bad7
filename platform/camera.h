#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/physics.h"

namespace calcora {

class World;

// A view into the scene. It looks along its forward axis (+Z); screen points are pixels from the
// top-left corner of the World's screen.
class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in rising depth order
    glm::vec4 backgroundColor{0.18f, 0.22f, 0.32f, 1.0f};

    // The enabled camera tagged "MainCamera" (the first made), else any enabled camera.
    static Camera* main(World& world);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in pixels from the top-left, z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  private:
    // The bot and the framing map points through the camera many times a frame while it stands
    // still: the matrices are kept with what they were made from (the placement's version, the
    // lens and the screen's shape).
    struct Lens {
        bool orthographic;
        float fieldOfView, orthographicSize, nearClipPlane, farClipPlane, aspect;
        bool operator==(const Lens&) const = default;
    };
    struct Matrices {
        uint64_t placementVersion = 0;  // 0: none made yet
        Lens lens{};
        glm::mat4 view{1.0f};
        glm::mat4 viewProjection{1.0f};
        bool inverseMade = false;
        glm::mat4 inverseViewProjection{1.0f};
    };
    const Matrices& CurrentMatrices(float aspect) const;
    mutable Matrices matrices_;
};

// Keeps the camera behind and above a target at a follow distance. With zoomIn set it closes in
// to the zoomed distance; either way it glides there rather than jumping.
class CameraFollow : public Behaviour {
  public:
    Ref<GameObject> target;
    float followDistance = 8.0f;
    float zoomedDistance = 4.0f;
    float height = 6.0f;
    float zoomedHeight = 3.0f;
    bool zoomIn = false;
    float smoothing = 5.0f;  // per second; 0 snaps
    glm::vec3 lookOffset{0.0f, 0.5f, 0.0f};

    void LateUpdate() override;
    // Puts the camera where it will settle, at once.
    void Snap();
    // How far behind the target the camera settles.
    float Distance() const;

  private:
    glm::vec3 Goal(const GameObject& t) const;
};

}  // namespace calcora
