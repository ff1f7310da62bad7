// Save files sit in the player's data folder, where anything may change or damage them.
#include <cstddef>
#include <cstdint>

#include "fuzz/save_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static calcora::fuzz::SaveFileInput input;
    if (!input.Run(data, size)) __builtin_trap();
    return 0;
}
