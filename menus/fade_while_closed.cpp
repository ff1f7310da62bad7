/*
 * Derives opacity from the panel's current width each frame, adding a CanvasGroup if there is
 * none.
 */
#include "menus/fade_while_closed.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void FadeWhileClosed::LateUpdate() {
    const auto* place = GetComponent<RectTransform>();
    if (!place || openWidth <= 0.0f) return;
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group->alpha = std::clamp(place->sizeDelta.x / openWidth, 0.0f, 1.0f);
    // The small tolerance lets a 400-unit panel take taps from 396 on.
    group->interactable = group->blocksRaycasts = group->alpha >= 0.99f;
}

}  // namespace calcora
