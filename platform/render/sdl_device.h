#pragma once

#include <SDL_power.h>

#include <optional>

#include "platform/device.h"

namespace calcora {

// The battery as SDL sees it, on every system SDL runs on.
class SdlDevice final : public Device {
  public:
    std::optional<BatteryState> Battery() const override;
};

// What a power state and its percentage (-1: not known) say of the battery; nothing when there
// is none, or SDL cannot tell.
std::optional<BatteryState> BatteryOf(SDL_PowerState state, int percent);

}  // namespace calcora
