// The shop catalogues are text assets that players can replace in their data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "progress/shop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calcora::Log log;
    log.SetEchoToStderr(false);
    calcora::Shop shop;
    const bool read = shop.Init(std::string_view(reinterpret_cast<const char*>(data), size), log);
    const bool empty = shop.MaleSkins.empty() && shop.FemaleSkins.empty() &&
                       shop.PowerUps1.empty() && shop.PowerUps2.empty() && shop.PowerUps3.empty();
    // A text that is not a catalogue must leave an empty shop.
    if (!read && !empty) __builtin_trap();
    return 0;
}
