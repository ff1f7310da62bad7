#pragma once

#include <memory>
#include <string>

#include "platform/resources.h"

namespace calcora {

class GameObject;
class World;

// An object that draws a mesh of the World's resources in a material.
GameObject* MeshObject(World& world, std::string name, GameObject* parent, std::string mesh,
                       std::shared_ptr<Material> material);

}  // namespace calcora
