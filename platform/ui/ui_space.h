#pragma once

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"

namespace calcora {

class Canvas;
class GameObject;
struct Screen;

// Where a UI element lies: its layout rectangle in canvas units, and the mapping from canvas
// units to screen pixels that holds for it and everything below it (the canvas scale and every
// localScale on the way down, each about its element's pivot).
struct UiSpace {
    Rect rect;
    glm::vec2 scale{1.0f};  // screen = scale * canvas + offset
    glm::vec2 offset{0.0f};

    // The space of a child element laid out inside this one.
    UiSpace Child(const RectTransform& child) const;
    Rect ScreenRect() const;
};

// The whole canvas, scaled to the screen.
UiSpace CanvasSpace(const Canvas& canvas);
// Elements with no canvas above are laid out in plain screen pixels.
UiSpace ScreenSpace(const Screen& screen);
// The space of an element, found by walking up to its nearest canvas.
UiSpace SpaceOf(const GameObject& object);

}  // namespace calcora
