/*
 * Applies the saved gender and skin to two models, of which one is active at a time. Start applies
 * both; Update then compares the preferences with the stored values each frame, so a change made
 * elsewhere shows without a call to this class.
 */
#include "player/character_controller.h"

#include "flow/pref_keys.h"
#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

void CharacterController::Start() {
    Prefs& prefs = world().prefs();
    gender = prefs.GetInt(keys::kGender);
    const bool boy = gender != 0;
    Show(boy);
    skin = prefs.GetString(boy ? keys::kMaleMaterial : keys::kFemaleMaterial);
    Wear(boy ? Boy : Girl, skin);
}

void CharacterController::Update() {
    Prefs& prefs = world().prefs();
    const int now = prefs.GetInt(keys::kGender);
    if (now != gender) {
        gender = now;
        Show(gender == 1);
    }
    // skin keeps the value of the scene start, so a changed skin is put on again every frame.
    if (now == 0) {
        // After a switch of gender this reads the other model's own path, which is put on in the
        // same frame if it differs from skin.
        const std::string worn = prefs.GetString(keys::kFemaleMaterial);
        if (worn != skin) Wear(Girl, worn);
    } else if (now == 1) {
        const std::string worn = prefs.GetString(keys::kMaleMaterial);
        if (worn != skin) Wear(Boy, worn);
    }
}

void CharacterController::Show(bool boy) {
    if (GameObject* model = Boy.get()) model->SetActive(boy);
    if (GameObject* model = Girl.get()) model->SetActive(!boy);
}

void CharacterController::Wear(const Ref<GameObject>& model, const std::string& path) {
    GameObject* shown = model.get();
    if (!shown) return;
    auto material = world().resources().LoadMaterial(path);
    // With no material at the path, the model keeps what it wears.
    if (!material) {
        std::string line = "CharacterController: no material at ";
        line += path;
        world().log().Info(line);
        return;
    }
    if (auto* renderer = shown->GetComponentInChildren<MeshRenderer>(true)) {
        renderer->material = std::move(material);
    }
}

}  // namespace calcora
