#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

enum class Rotationaxis { x = 0, y = 1, z = 2 };

// Turns an object steadily about one axis, a fixed number of degrees each frame.
class RotationScript : public Behaviour {
  public:
    void Start() override;
    void LateUpdate() override;

    // Set in the scene.
    Ref<GameObject> RotationGO;
    Rotationaxis Axis = Rotationaxis::y;
    float fSpeed = 1.0f;  // degrees per frame

  private:
    glm::vec3 vRotationAxis{0.0f};
    glm::vec3 vTemp{0.0f};
};

}  // namespace calcora
