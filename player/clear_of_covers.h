#pragma once

#include <glm/glm.hpp>
#include <span>

#include "platform/ui/rect_transform.h"

namespace calcora {

// The smallest move of the picture that takes every point (with `margin` around it) out from
// under every cover and keeps it on the screen, half as far from its edges. Points off the
// screen are not kept; one in view nearer its edge is brought in. When no
// move clears them all, the smallest that clears the most. In screen pixels, y down; zero when
// nothing is covered.
glm::vec2 ShiftClearOf(std::span<const glm::vec2> points, std::span<const Rect> covers,
                       glm::vec2 screen, float margin);

}  // namespace calcora
