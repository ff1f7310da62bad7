#include "platform/ui/ui_space.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace calcora {

UiSpace UiSpace::Child(const RectTransform& child) const {
    const Rect r = child.LayoutIn(rect);
    const glm::vec2 pivotPoint{r.x + child.pivot.x * r.width, r.y + child.pivot.y * r.height};
    // Turned out of the screen's plane (about x or y) an element shows foreshortened, as a
    // coin spinning on its edge does; a turn within the plane is not drawn.
    const Transform& placement = child.transform();
    const glm::quat turn = placement.localRotation();
    glm::vec2 s{placement.localScale().x, placement.localScale().y};
    // Unturned (nearly every element), both lengths are exactly 1.
    if (turn != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        const glm::vec2 across = glm::vec2(turn * glm::vec3(1.0f, 0.0f, 0.0f));
        const glm::vec2 down = glm::vec2(turn * glm::vec3(0.0f, 1.0f, 0.0f));
        s *= glm::vec2(glm::length(across), glm::length(down));
    }
    // Scaling about the pivot, composed with the mapping above: scale * (c + (p - c) * s) + offset.
    return {r, scale * s, scale * pivotPoint * (1.0f - s) + offset};
}

Rect UiSpace::ScreenRect() const {
    const glm::vec2 a = scale * glm::vec2(rect.x, rect.y) + offset;
    const glm::vec2 b = scale * glm::vec2(rect.x + rect.width, rect.y + rect.height) + offset;
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiSpace CanvasSpace(const Canvas& canvas) {
    const glm::vec2 size = canvas.size();
    return {{0.0f, 0.0f, size.x, size.y}, glm::vec2(canvas.scaleFactor()), glm::vec2(0.0f)};
}

UiSpace ScreenSpace(const Screen& screen) {
    return {{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)},
            glm::vec2(1.0f),
            glm::vec2(0.0f)};
}

namespace {
// From the nearest canvas above `at` (or the screen when there is none) down to `at`: asked for
// many elements every frame, so the walk keeps its steps on the stack.
UiSpace SpaceDownTo(const GameObject& object, const GameObject* at) {
    if (!at) return ScreenSpace(object.world().screen());
    // One look through the components for both: a canvas on the element ends the walk.
    const RectTransform* rt = nullptr;
    for (const auto& c : at->components()) {
        if (c->destroyPending()) continue;
        if (const auto* canvas = ComponentAs<Canvas>(c.get())) return CanvasSpace(*canvas);
        if (!rt) rt = ComponentAs<RectTransform>(c.get());
    }
    const UiSpace above = SpaceDownTo(object, at->parent());
    return rt ? above.Child(*rt) : above;
}
}  // namespace

UiSpace SpaceOf(const GameObject& object) {
    return SpaceDownTo(object, &object);
}

}  // namespace calcora
