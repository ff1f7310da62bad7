#include "platform/render/sdl_device.h"

#include <algorithm>

namespace calcora {

std::optional<BatteryState> BatteryOf(SDL_PowerState state, int percent) {
    // A full battery may report no percentage; a charging one without one is shown full too.
    const float level = percent < 0 ? 1.0f : static_cast<float>(std::min(percent, 100)) / 100.0f;
    switch (state) {
        case SDL_POWERSTATE_ON_BATTERY:
            return BatteryState{level, false};
        case SDL_POWERSTATE_CHARGING:
            return BatteryState{level, true};
        case SDL_POWERSTATE_CHARGED:
            return BatteryState{1.0f, true};
        case SDL_POWERSTATE_NO_BATTERY:
        case SDL_POWERSTATE_UNKNOWN:
            break;
    }
    return std::nullopt;
}

std::optional<BatteryState> SdlDevice::Battery() const {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    return BatteryOf(state, percent);
}

}  // namespace calcora
