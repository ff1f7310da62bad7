/*
 * Switches the direct children of a set by their x and y distance from this object, leaving depth
 * out.
 */
#include "menus/set_piece_culling.h"

#include <cmath>

#include "platform/game_object.h"

namespace calcora {

void SetPieceCulling::LateUpdate() {
    GameObject* root = set.get();
    if (!root) return;
    const glm::vec3 eye = gameObject().transform().position();
    for (GameObject* piece : root->children()) {
        const glm::vec3 at = piece->transform().position();
        const bool near = std::abs(at.x - eye.x) < reach.x && std::abs(at.y - eye.y) < reach.y;
        // SetActive is called only on a change.
        if (piece->activeSelf() != near) piece->SetActive(near);
    }
}

}  // namespace calcora
