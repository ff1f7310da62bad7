#include "menus/background_scrolling.h"

#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A tile is moved to the back once it is this far left (a little more than its width, so
// that its right edge has left the screen).
constexpr float kLeftEdge = -5284.5f;

}  // namespace

void backgroundScrolling::Start() {
    for (size_t i = 0; i < Background.size(); ++i) {
        if (RectTransform* image = Background[i].get()) StartPos[i] = image->anchoredPosition;
        CurrentPos[i] = StartPos[i];
    }
}

void backgroundScrolling::LateUpdate() {
    RectTransform* first = Background[0].get();
    RectTransform* second = Background[1].get();
    if (!first || !second) return;
    const float step = fSpeed * world().time().deltaTime;
    CurrentPos[0] = first->anchoredPosition - glm::vec2(step, 0.0f);
    CurrentPos[1] = second->anchoredPosition - glm::vec2(step, 0.0f);
    if (CurrentPos[0].x < kLeftEdge) CurrentPos[0].x = CurrentPos[1].x + kTileWidth;
    if (CurrentPos[1].x < kLeftEdge) CurrentPos[1].x = CurrentPos[0].x + kTileWidth;
    first->anchoredPosition = CurrentPos[0];
    second->anchoredPosition = CurrentPos[1];
}

}  // namespace calcora
