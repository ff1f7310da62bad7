/*
 * Computes an element's rectangle from its anchors, pivot, offset and size, either inside a given
 * parent or from its place in the hierarchy.
 */
#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/ui_space.h"
#include "platform/ui/ui_space_memo.h"

namespace calcora {

Rect RectTransform::LayoutIn(const Rect& parent) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 size{parent.width, parent.height};
    // In a parent 200 wide at x 0, anchors 0 and 1, sizeDelta -20 and a centred pivot give width
    // 180 and left edge 10.
    const glm::vec2 ownSize = (anchorMax - anchorMin) * size + sizeDelta;
    // The pivot sits at anchoredPosition from the point between the anchors that the pivot picks.
    const glm::vec2 anchorPoint = origin + (anchorMin + (anchorMax - anchorMin) * pivot) * size;
    const glm::vec2 topLeft = anchorPoint + anchoredPosition - pivot * ownSize;
    return {topLeft.x, topLeft.y, ownSize.x, ownSize.y};
}

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

Rect RectTransform::rect() const {
    return SpaceOf(gameObject()).rect;
}

Rect RectTransform::ScreenRect() const {
    if (!space_) space_ = std::make_unique<UiSpaceMemo>();
    return space_->ScreenRect(gameObject());
}

}  // namespace calcora
