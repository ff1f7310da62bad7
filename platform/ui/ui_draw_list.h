#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace calcora {

class World;
class Graphic;
class Dropdown;

// One thing for the backend to draw in screen space.
struct UiDrawItem {
    enum class Kind { Graphic, DropdownList };
    Kind kind = Kind::Graphic;
    const Graphic* graphic = nullptr;    // Kind::Graphic
    const Dropdown* dropdown = nullptr;  // Kind::DropdownList: its open rows (OptionScreenRect)
    Rect screenRect;
    // Screen pixels per canvas unit here (canvas scale and localScales), for font sizes and radii.
    glm::vec2 scale{1.0f};
    float alpha = 1.0f;  // the graphic's colour alpha times the CanvasGroup alphas above
};

// Everything visible on the canvases, first drawn first: canvases by rising sortingOrder (equal
// orders in the order they were made), within a canvas parents before children and earlier
// siblings before later ones; open dropdown lists come last, over everything. Items that are
// fully transparent are left out.
std::vector<UiDrawItem> BuildUiDrawList(World& world);

}  // namespace calcora
