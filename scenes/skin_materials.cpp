/*
 * Turns one table of looks into a material and a swatch sprite for each character, so a new row is
 * all that a new outfit needs here.
 */
#include "scenes/skin_materials.h"

#include <glm/glm.hpp>
#include <string>

#include "platform/resources.h"

namespace calcora {
namespace {

// The name becomes the last part of each resource path, so renaming a look changes the keys it is
// loaded by; kGirlSkin and kBoySkin rely on "Default".
struct Look {
    const char* name;
    glm::vec4 girl;
    glm::vec4 boy;
};

// The defaults are the colours the characters always wore; every other look reads as its name.
constexpr Look kLooks[] = {
    {"Default", {0.95f, 0.45f, 0.58f, 1.0f}, {0.28f, 0.55f, 0.92f, 1.0f}},
    {"Sporty", {0.98f, 0.84f, 0.20f, 1.0f}, {0.96f, 0.40f, 0.16f, 1.0f}},
    {"Ocean", {0.16f, 0.70f, 0.80f, 1.0f}, {0.10f, 0.36f, 0.62f, 1.0f}},
    {"Sunset", {0.96f, 0.52f, 0.30f, 1.0f}, {0.86f, 0.32f, 0.42f, 1.0f}},
    {"Forest", {0.30f, 0.62f, 0.32f, 1.0f}, {0.22f, 0.46f, 0.24f, 1.0f}},
    {"Galaxy", {0.36f, 0.24f, 0.62f, 1.0f}, {0.18f, 0.16f, 0.42f, 1.0f}},
    {"Royal", {0.62f, 0.16f, 0.40f, 1.0f}, {0.72f, 0.56f, 0.12f, 1.0f}},
};

// "Girl" with "Ocean" gives the material "Skins/Girl/Ocean" and the sprite
// "Sprites/Skins/Girl/Ocean" in the same colour.
void Register(Resources& resources, const std::string& who, const Look& look, glm::vec4 colour) {
    const std::string skin = "Skins/" + who + "/" + look.name;
    resources.RegisterMaterial(skin, Material{skin, colour});
    const std::string swatch = "Sprites/" + skin;
    resources.RegisterSprite(swatch, Sprite{swatch, colour});
}

}  // namespace

void RegisterSkinMaterials(Resources& resources) {
    for (const Look& look : kLooks) {
        Register(resources, "Girl", look, look.girl);
        Register(resources, "Boy", look, look.boy);
    }
}

}  // namespace calcora
