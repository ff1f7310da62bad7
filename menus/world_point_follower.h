#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Camera;
class Canvas;
class RectTransform;

// Keeps a UI element, anchored at its canvas's middle, across the screen from a point of the set
// as the camera moves: a page that belongs to a place in the set slides with the view.
class WorldPointFollower : public Behaviour {
  public:
    void Start() override;
    void LateUpdate() override;

    Ref<Camera> camera;
    glm::vec3 point{0.0f};
    // Up and down as well: a tag that stays with a figure of the set, not a page beside it.
    bool alongHeight = false;

  private:
    // Found once: the element and its canvas stay the same for the page's life.
    Ref<RectTransform> place_;
    Ref<Canvas> canvas_;
};

}  // namespace calcora
