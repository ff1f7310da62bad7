#pragma once

#include <memory>
#include <string>

namespace calcora {

class GameObject;
class Resources;
class World;
struct Material;

enum class Character { Girl, Boy };

// Registers the meshes of the characters' parts ("Character/...", each about its joint) and the
// materials of their faces and hands, eyes and legs, and hair.
void RegisterCharacterModels(Resources& resources);

// Builds a character about 1.2 tall under `model`, standing on its origin and facing +Z: the
// body (named `bodyName`) wears `skin` and carries the rig; legs, arms and head hang from it,
// the eyes and hair from the head.
GameObject* BuildCharacter(World& world, GameObject* model, std::string bodyName, Character who,
                           std::shared_ptr<Material> skin);

}  // namespace calcora
