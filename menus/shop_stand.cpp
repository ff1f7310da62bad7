/*
 * Places two models each frame, at the shop while its canvas is active and at their homes
 * otherwise. Start has to record the homes first, because LateUpdate moves the models away from
 * them.
 */
#include "menus/shop_stand.h"

#include <cmath>

#include "flow/pref_keys.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace calcora {

void ShopStand::Start() {
    for (GameObject* model : {girl.get(), boy.get()}) {
        if (model) model->SetParent(&gameObject());
    }
    if (GameObject* g = girl.get()) girlHome_ = g->transform().position();
    if (GameObject* b = boy.get()) boyHome_ = b->transform().position();
}

void ShopStand::Place(GameObject* model, glm::vec3 at, bool shown) const {
    if (!model) return;
    if (model->transform().position() != at) model->transform().SetPosition(at);
    if (model->activeSelf() != shown) model->SetActive(shown);
}

void ShopStand::LateUpdate() {
    const GameObject* canvas = shopCanvas.get();
    if (canvas && canvas->activeSelf()) {
        const bool boyShown = world().prefs().GetInt(keys::kGender) != 0;
        Place(girl.get(), girlAtShop, !boyShown);
        Place(boy.get(), boyAtShop, boyShown);
        return;
    }
    const GameObject* camera = eye.get();
    auto near = [&](glm::vec3 at) {
        // Without a camera both models stay shown.
        if (!camera) return true;
        const glm::vec3 from = camera->transform().position();
        return std::abs(at.x - from.x) < reach.x && std::abs(at.y - from.y) < reach.y;
    };
    // The test takes the home, not the present position, so a model coming back from the shop is
    // judged by where it will stand.
    Place(girl.get(), girlHome_, near(girlHome_));
    Place(boy.get(), boyHome_, near(boyHome_));
}

}  // namespace calcora
