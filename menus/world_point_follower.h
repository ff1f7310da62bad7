#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Camera;

// Keeps a UI element, anchored at its canvas's middle, across the screen from a point of the set
// as the camera moves: a page that belongs to a place in the set slides with the view.
class WorldPointFollower : public Behaviour {
  public:
    void LateUpdate() override;

    Ref<Camera> camera;
    glm::vec3 point{0.0f};
};

}  // namespace calcora
