#pragma once

#include "platform/ui/selectable.h"

namespace calcora {

// A control that reports the press and the release of a finger on it, for what acts while it
// is held (a turn button). A control hidden or switched off mid-press reports the release, as
// the finger's own release would never reach it.
class PointerTrigger : public Selectable {
  public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

  private:
    void Release();
    bool held_ = false;
};

}  // namespace calcora
