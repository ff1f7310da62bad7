#pragma once

#include "platform/behaviour.h"

namespace calcora {

// The back key in the hub (Escape on the desktop, a phone's back button) goes one step back:
// it closes an open mode submenu, the daily panel or the options bar first; then leaves the
// pre-game stand for where it was entered from, the story section for the game modes, any
// other section for home. At home it does nothing: closing the window quits.
class HubBackKey : public Behaviour {
  public:
    void Update() override;
    // One step back, as the key does.
    static void Back(World& world);
};

}  // namespace calcora
