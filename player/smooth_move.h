#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"

namespace calcora {

// Lets an object glide up to height 20, slowing as it nears it; it holds still while "Wait"
// is set (the closing pause of the credits).
class SmoothMove : public Behaviour {
  public:
    glm::vec3 destination{0.0f};
    float speed = 0.1f;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace calcora
