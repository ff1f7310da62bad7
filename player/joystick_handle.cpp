#include "player/joystick_handle.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_stick.h"

namespace calcora {

void JoystickHandle::LateUpdate() {
    const VirtualStick* s = stick.get();
    auto* rect = GetComponent<RectTransform>();
    if (!s || !rect) return;
    const glm::vec2 d = s->Direction();
    // Canvas y grows downward; the stick's up is positive.
    rect->anchoredPosition = {d.x * travel, -d.y * travel};
}

}  // namespace calcora
