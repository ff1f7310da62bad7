/*
 * Maps a pointer's horizontal position to a value between the slider's two ends. Presses and drags
 * go through SetFromScreen to SetValue, which clamps and notifies only on a change.
 */
#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace calcora {

float Slider::Clamped(float value) const {
    // The ends may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and compare unequal to every value.
    if (std::isnan(value)) return lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (pressed()) SetFromScreen(event.position.x);
}

void Slider::OnPointerDrag(const PointerEvent& event) {
    if (pressed() && IsInteractable()) SetFromScreen(event.position.x);
}

void Slider::SetFromScreen(float screenX) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    if (r.width <= 0.0f) return;
    const float t = std::clamp((screenX - r.x) / r.width, 0.0f, 1.0f);
    // Reversed ends work too: from 10 to 0, a quarter of the way across gives 7.5.
    SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace calcora
