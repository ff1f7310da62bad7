#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class RectTransform;

// An endless background: two images 5250 units wide slide left and leapfrog each other.
class backgroundScrolling : public Behaviour {
  public:
    static constexpr float kTileWidth = 5250.0f;

    void Start() override;
    void LateUpdate() override;

    // Set in the scene.
    std::array<Ref<RectTransform>, 2> Background;
    float fSpeed = 100.0f;  // canvas units per second

  private:
    std::array<glm::vec2, 2> CurrentPos{};
    std::array<glm::vec2, 2> StartPos{};
};

}  // namespace calcora
