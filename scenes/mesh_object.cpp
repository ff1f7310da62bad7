/*
 * Wraps the usual steps for a drawable object: create it under its parent, add a MeshRenderer,
 * then move the mesh name and material into that renderer.
 */
#include "scenes/mesh_object.h"

#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

GameObject* MeshObject(World& world, std::string name, GameObject* parent, std::string mesh,
                       std::shared_ptr<Material> material) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = std::move(material);
    return object;
}

}  // namespace calcora
