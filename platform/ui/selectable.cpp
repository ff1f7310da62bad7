/*
 * Tracks whether a control is held down and in which frame a press last landed on it.
 */
#include "platform/ui/selectable.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace calcora {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    // Stamped even when the control is not interactable, since the press still landed here.
    pressFrame_ = world().time().frameCount;
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
}

bool Selectable::pressedThisFrame() const {
    return pressFrame_ == world().time().frameCount;
}

}  // namespace calcora
