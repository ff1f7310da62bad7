#include "player/joystick_handle.h"

#include "platform/game_object.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void JoystickHandle::LateUpdate() {
    const Joystick* s = stick.get();
    auto* rect = GetComponent<RectTransform>();
    if (!s || !rect) return;
    const glm::vec2 d = s->Direction();
    // Canvas y grows downward; the stick's up is positive.
    rect->anchoredPosition = {d.x * travel, -d.y * travel};
}

}  // namespace calcora
