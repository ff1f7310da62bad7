/*
 * A click goes through Press(), which invokes onClick only while IsInteractable() holds.
 */
#include "platform/ui/selectable.h"

namespace calcora {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace calcora
