// Enciphered values live in the preference store, which a user can edit.
#include <cstddef>
#include <cstdint>

#include "fuzz/pref_crypt_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static calcora::fuzz::PrefCryptInput input;
    if (!input.Run(data, size)) __builtin_trap();
    return 0;
}
