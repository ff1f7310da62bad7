// The storyboard's dialogue is a content file that a modder may replace.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "story/storyboard_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calcora::Log log;
    log.SetEchoToStderr(false);
    calcora::ParseStoryboardContent(std::string_view(reinterpret_cast<const char*>(data), size),
                                    log);
    return 0;
}
