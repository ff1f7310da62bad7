/*
 * Finds the stored key, default skin and model that belong to a gender, and sets a loaded material
 * on the model's renderer. WearWornSkin chains the helpers: it reads the gender, makes sure a skin
 * path is stored, then hands model and path to PutOn. The state lives in the world's prefs.
 */
#include "progress/skin_wardrobe.h"

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora::wardrobe {

// Any gender but 0 counts as male, the same rule as in DefaultSkin and ModelOf, so key, path and
// model belong together.
std::string_view WornSkinKey(int gender) {
    return gender == 0 ? keys::kFemaleMaterial : keys::kMaleMaterial;
}

std::string_view DefaultSkin(int gender) {
    return gender == 0 ? "Skins/Girl/Default" : "Skins/Boy/Default";
}

GameObject* ModelOf(int gender, GameObject* girl, GameObject* boy) {
    return gender == 0 ? girl : boy;
}

bool PutOn(World& world, GameObject* model, std::string_view path) {
    if (!model) {
        LogSkippedStep(world, "Skin model", "putting on the skin");
        return false;
    }
    auto material = world.resources().LoadMaterial(path);
    if (!material) {
        world.log().Warning("Skin material not found: " + std::string(path));
        return false;
    }
    auto* renderer = model->GetComponentInChildren<MeshRenderer>(true);
    if (!renderer) {
        world.log().Warning("Skin model has no renderer: " + model->name());
        return false;
    }
    // Reached only once model, material and renderer are all found, so a failed call leaves the
    // old material on.
    renderer->material = std::move(material);
    return true;
}

void WearWornSkin(World& world, GameObject* girl, GameObject* boy) {
    Prefs& prefs = world.prefs();
    const int gender = prefs.GetInt(keys::kGender);
    const std::string_view key = WornSkinKey(gender);
    if (prefs.GetString(key).empty()) prefs.SetString(key, DefaultSkin(gender));
    PutOn(world, ModelOf(gender, girl, boy), prefs.GetString(key));
}

void ClearPreview(World& world) {
    Prefs& prefs = world.prefs();
    prefs.SetString(keys::kPreviewedSkin, "");
    prefs.SetInt(keys::kPreviewedSkinId, 0);
    prefs.SetInt(keys::kPreviewedSkinPrice, 0);
    prefs.SetString(keys::kPreviewedSkinName, "");
}

}  // namespace calcora::wardrobe
