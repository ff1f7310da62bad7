#pragma once

#include <string>
#include <string_view>

namespace calcora {

class GameObject;
class World;

// What the skin shop's classes share: which key holds a character's worn skin, its default,
// and dressing a model. Gender 0 is the girl, 1 the boy.
namespace wardrobe {

std::string_view WornSkinKey(int gender);
std::string_view DefaultSkin(int gender);
// The model of the gender: the girl for 0, the boy for anything else.
GameObject* ModelOf(int gender, GameObject* girl, GameObject* boy);

// Puts the material at `path` on the model's renderer. False (logged) when either is missing.
bool PutOn(World& world, GameObject* model, std::string_view path);

// Dresses the current character ("GENDER") in its worn skin, storing the default first when
// none is worn yet.
void WearWornSkin(World& world, GameObject* girl, GameObject* boy);

// Clears "Previewed Skin", "Previewed Skin ID", "Previewed Skin Price" and "Previewed Skin Name".
void ClearPreview(World& world);

}  // namespace wardrobe
}  // namespace calcora
