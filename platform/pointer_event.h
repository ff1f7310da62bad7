#pragma once

#include <glm/glm.hpp>

namespace calcora {

class GameObject;

// A touch or mouse press as delivered to the control or 3D object under it. Screen points are
// in pixels from the top-left corner.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    GameObject* target = nullptr;
};

}  // namespace calcora
