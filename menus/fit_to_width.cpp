/*
 * Recomputes the scale every frame, so a change in the parent's width is followed.
 */
#include "menus/fit_to_width.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void FitToWidth::LateUpdate() {
    const auto* own = GetComponent<RectTransform>();
    const GameObject* parent = gameObject().parent();
    const auto* around = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!own || !around) return;
    const float width = own->sizeDelta.x;
    if (width <= 0.0f) return;
    const float room = around->rect().width - 2.0f * margin;
    // A parent of 800 with margin 16 leaves 768, so a 960 panel gets 0.8; the upper limit keeps
    // narrow panels from growing.
    const float scale = std::clamp(room / width, 0.1f, 1.0f);
    const glm::vec3& size = transform().localScale();
    if (size.x != scale || size.y != scale) transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace calcora
