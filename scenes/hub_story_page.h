#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/camera.h"

namespace calcora {

class GameObject;
class World;

// The story section's canvas: a page of eight stage markers for each difficulty station, each
// page pinned to its station in the set, and the stage-select logic over the 24 of them.
GameObject* BuildStoryPage(World& world, Camera* camera, const std::array<glm::vec3, 3>& stations);

}  // namespace calcora
