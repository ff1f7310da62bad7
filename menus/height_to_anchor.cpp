/*
 * Turns the transform's local height into the rect's anchored y on each late update.
 */
#include "menus/height_to_anchor.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void HeightToAnchor::LateUpdate() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float risen = transform().localPosition().y - originHeight;
    // Canvas y grows downward, so a rise is subtracted.
    rect->anchoredPosition.y = anchorY - risen * unitsPerHeight;
}

}  // namespace calcora
