/*
 * Turns presses into paired events guarded by held_: a second press while held is ignored, and
 * releasing and then disabling reports the release once.
 */
#include "platform/ui/pointer_trigger.h"

namespace calcora {

void PointerTrigger::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable() || held_) return;
    held_ = true;
    onPointerDown.Invoke();
}

void PointerTrigger::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    Release();
}

void PointerTrigger::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void PointerTrigger::Release() {
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

}  // namespace calcora
