/*
 * Turns pointer positions on the control into a direction, and lets the input axes override it. A
 * press starts the hold, drags count while it lasts, and a release or being disabled ends it and
 * centres the stick.
 */
#include "platform/ui/virtual_stick.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

namespace {
glm::vec2 ClampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}
}  // namespace

glm::vec2 VirtualStick::Direction() const {
    const Input& input = world().input();
    const glm::vec2 axes(input.GetAxis(horizontalAxis), input.GetAxis(verticalAxis));
    // The drag is kept meanwhile, so it takes over again once the axes return to zero. Both axes
    // at 1 give about (0.71, 0.71), not a longer diagonal.
    if (axes != glm::vec2(0.0f)) return ClampLength(axes);
    return touch_;
}

void VirtualStick::OnPointerDown(const PointerEvent& event) {
    held_ = true;
    SetFromScreen(event.position);
}

void VirtualStick::OnPointerDrag(const PointerEvent& event) {
    if (held_) SetFromScreen(event.position);
}

void VirtualStick::OnPointerUp(const PointerEvent& /*event*/) {
    held_ = false;
    touch_ = glm::vec2(0.0f);
}

void VirtualStick::OnDisable() {
    held_ = false;
    touch_ = glm::vec2(0.0f);
}

void VirtualStick::SetFromScreen(glm::vec2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->ScreenRect() : Rect{};
    const glm::vec2 reach = glm::vec2(r.width, r.height) * 0.5f * handleRange;
    // Keeps the division below from dividing by zero or flipping the direction.
    if (reach.x <= 0.0f || reach.y <= 0.0f) {
        touch_ = glm::vec2(0.0f);
        return;
    }
    // With a 200 by 200 control and handleRange 0.5 the reach is 50, so a pointer 25 right of the
    // centre gives x = 0.5.
    glm::vec2 d = (screen - r.center()) / reach;
    d.y = -d.y;  // screen y grows downward; the stick's up is positive
    d = ClampLength(d);
    touch_ = glm::length(d) < deadZone ? glm::vec2(0.0f) : d;
}

}  // namespace calcora
