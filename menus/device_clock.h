#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// The device's time of day, "09:41", as a phone's status bar shows it.
class DeviceClock : public Behaviour {
  public:
    Ref<Text> text;

    void Update() override;
};

}  // namespace calcora
