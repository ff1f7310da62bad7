#pragma once

#include <glm/glm.hpp>

namespace calcora {

class World;
class GameObject;

// The topmost UI element under a screen point that takes pointer hits, or nullptr.
GameObject* PickUIElement(World& world, glm::vec2 screen);

}  // namespace calcora
