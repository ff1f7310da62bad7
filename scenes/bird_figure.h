#pragma once

#include <glm/glm.hpp>
#include <string>

namespace calcora {

class GameObject;
class World;

// A round bird standing with its feet at `feet` of its parent: a body that takes the bird
// sprite, a wing, an eye and a beak. It hops each time its Animator's "Start2" is raised.
GameObject* MakeBird(World& world, GameObject* parent, const std::string& name, glm::vec2 feet,
                     glm::vec4 colour);

}  // namespace calcora
