#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// The hub's set is wide and the renderer draws every active mesh, seen or not: each frame only
// the pieces of the set near the camera, across and up the set, are switched on.
class SetPieceCulling : public Behaviour {
  public:
    void LateUpdate() override;

    Ref<GameObject> set;  // its children are the pieces, each about its own position
    glm::vec2 reach{19.0f, 8.0f};
};

}  // namespace calcora
