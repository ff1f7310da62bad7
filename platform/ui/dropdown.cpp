/*
 * Runs a dropdown from opening to choice. A click opens the closed list; the next one is matched
 * to a row by screen position, closes the list and sets the value. Rows have a place on screen
 * only while the list is expanded.
 */
#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

int Dropdown::Clamped(int index) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int next = Clamped(index);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable()) return;
    if (!expanded_) {
        Open();
        return;
    }
    const int row = OptionAt(event.position);
    // Only after the row is found: once closed, the list has an empty rectangle.
    expanded_ = false;
    if (row >= 0) SetValue(row);
}

void Dropdown::Open() {
    expanded_ = true;
    // Hit testing looks for open lists on the outermost canvases only.
    Canvas* outermost = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        // No break, so the last canvas found, the outermost, wins.
        if (Canvas* c = o->GetComponent<Canvas>()) outermost = c;
    }
    if (outermost) outermost->openDropdown_ = this;
}

void Dropdown::Update() {
    // A press reported by pressedThisFrame() is left alone: closing here would make
    // OnPointerClick() reopen the list instead of choosing.
    if (expanded_ && world().input().GetMouseButtonDown(0) && !pressedThisFrame()) {
        expanded_ = false;
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

Rect Dropdown::ListScreenRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!expanded_ || !rt) return {};
    const Rect r = rt->ScreenRect();
    // A box at y 100, 30 high, with 4 options gives a list from 130 to 250.
    return {r.x, r.y + r.height, r.width, r.height * static_cast<float>(options.size())};
}

Rect Dropdown::OptionScreenRect(int index) const {
    const Rect list = ListScreenRect();
    if (index < 0 || index >= static_cast<int>(options.size()) || list.height <= 0.0f) return {};
    const float row = list.height / static_cast<float>(options.size());
    return {list.x, list.y + row * static_cast<float>(index), list.width, row};
}

int Dropdown::OptionAt(glm::vec2 screen) const {
    const Rect list = ListScreenRect();
    if (list.height <= 0.0f || !list.Contains(screen)) return -1;
    const float row = list.height / static_cast<float>(options.size());
    // The shared edge between two rows belongs to the lower one, the list's bottom edge to the
    // last.
    const int index = static_cast<int>((screen.y - list.y) / row);
    return std::min(index, static_cast<int>(options.size()) - 1);
}

}  // namespace calcora
