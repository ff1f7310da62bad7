// The date text comes back from the preference store, which a user can edit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto date = calcora::DateTime::Parse(text)) {
        // Whatever parses must print back to the same text.
        if (calcora::DateTime::Parse(date->ToText()) != date) __builtin_trap();
    }
    return 0;
}
