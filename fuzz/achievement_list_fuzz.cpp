// The achievement list is a content file that a modder may replace.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "progress/achievement_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calcora::Log log;
    log.SetEchoToStderr(false);
    calcora::ReadAchievementList(std::string_view(reinterpret_cast<const char*>(data), size), log);
    return 0;
}
