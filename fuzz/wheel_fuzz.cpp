// The prize wheel's segments and curves are a content file that a modder may replace.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/world.h"
#include "progress/wheel_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<calcora::World> world = [] {
        calcora::WorldOptions options;
        options.logToStderr = false;
        return std::make_unique<calcora::World>(std::move(options));
    }();
    static calcora::WheelController* wheel =
        world->CreateObject("Wheel")->AddComponent<calcora::WheelController>();
    const std::vector<int32_t> before = wheel->rewardList;
    const bool read = wheel->ReadContent(std::string(reinterpret_cast<const char*>(data), size));
    // A text that is not usable leaves the wheel as it was.
    if (!read && wheel->rewardList != before) __builtin_trap();
    return 0;
}
