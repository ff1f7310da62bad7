// The decoders behind the enciphered values, on their own: Base64, the block cipher under a
// key derived once the way the game derives it, and each value's text form, which must read
// back through its own format. The whole getters (pref_crypt_fuzz) derive the key per value,
// as the game does, and so test far fewer inputs a second.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cipher.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "progress/pref_text.h"

namespace {

struct Key {
    calcora::Bytes key;
    calcora::Bytes iv;
};

const Key& ProductKey() {
    static const Key key = [] {
        calcora::Settings settings;
        calcora::Log log;
        log.SetEchoToStderr(false);
        settings.Load(CALCORA_SOURCE_ASSETS, {}, log);
        const std::string salt = settings.GetString("SaltKey");
        const std::string iv = settings.GetString("VIKey");
        // The game's own iteration count and key size.
        auto derived = calcora::Cipher::Pbkdf2HmacSha1(settings.GetString("PasswordHash"),
                                                       calcora::Bytes(salt.begin(), salt.end()),
                                                       1000, calcora::Cipher::kKeySize);
        if (!derived) __builtin_trap();
        return Key{*derived, calcora::Bytes(iv.begin(), iv.end())};
    }();
    return key;
}

template <class T, class Parse, class Format>
void RoundTrip(std::string_view text, Parse parse, Format format) {
    const auto value = parse(text);
    if (!value) return;
    // What a parser accepts, its format writes in a form the parser reads to the same text.
    const std::string written = format(*value);
    const auto again = parse(written);
    if (!again || format(*again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace t = calcora::pref_text;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8) {
        case 0: {
            const auto bytes = calcora::Cipher::Base64Decode(text);
            // Unused low bits before the padding are not checked, so only the bytes round-trip.
            if (bytes &&
                calcora::Cipher::Base64Decode(calcora::Cipher::Base64Encode(*bytes)) != bytes) {
                __builtin_trap();
            }
            if (bytes && bytes->size() % calcora::Cipher::kBlockSize == 0) {
                const Key& key = ProductKey();
                if (!calcora::Cipher::AesCbcDecrypt(key.key, key.iv, *bytes)) __builtin_trap();
            }
            break;
        }
        case 1:
            RoundTrip<int32_t>(text, t::ParseInt, [](int32_t v) { return t::FormatInt(v); });
            break;
        case 2:
            RoundTrip<int64_t>(text, t::ParseLong, [](int64_t v) { return t::FormatInt(v); });
            break;
        case 3:
            RoundTrip<bool>(text, t::ParseBool, t::FormatBool);
            break;
        case 4:
            RoundTrip<calcora::DateTime>(text, t::ParseDate, t::FormatDate);
            break;
        case 5:
            t::ParseFloat(text);
            t::ParseDouble(text);
            break;
        case 6:
            t::ParseColor(text);
            t::ParseVector3(text);
            t::ParseVector2(text);
            break;
        default:
            t::ParseRect(text);
            t::ParsePlacement(text);
            break;
    }
    return 0;
}
