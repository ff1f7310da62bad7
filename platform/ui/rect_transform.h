#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/component.h"

namespace calcora {

class UiSpaceMemo;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner and size
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The placement fields of a RectTransform as one value, for tables and builders of layouts.
struct RectPlacement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};        // anchoredPosition
    glm::vec2 size{100.0f, 100.0f};  // sizeDelta
};

// Placement of a UI element inside its parent's rectangle, in canvas units (the canvas is
// scaled to the screen). y grows downward. Anchors are fractions of the parent rectangle;
// with anchorMin == anchorMax the element has a fixed size (sizeDelta) placed at anchoredPosition
// from the anchor point; with them apart it stretches and sizeDelta is added to the stretch.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void Apply(const RectPlacement& placement) {
        anchorMin = placement.anchorMin;
        anchorMax = placement.anchorMax;
        pivot = placement.pivot;
        anchoredPosition = placement.position;
        sizeDelta = placement.size;
    }
    // Fills the parent rectangle.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    // The rectangle in canvas units, from the nearest parent RectTransform (or the canvas).
    Rect rect() const;
    // The rectangle this element takes inside a parent rectangle, both in canvas units.
    Rect LayoutIn(const Rect& parent) const;
    // The rectangle in screen pixels, including the object's localScale about its pivot.
    Rect ScreenRect() const;

    RectTransform();
    ~RectTransform() override;

  private:
    // Made on the first ScreenRect: asked every frame of the same few elements.
    mutable std::unique_ptr<UiSpaceMemo> space_;
};

}  // namespace calcora
