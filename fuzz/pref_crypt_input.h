/*
 * Drives the PrefCrypt getters with arbitrary stored text. Each run with input writes it under one
 * preference key, reads it back through the getter the first byte selects, and reports false when
 * enciphering gives no result or a returned text is malformed. One World is built with the object
 * and kept for its lifetime, so later runs overwrite the same key and reuse the same target
 * object.
 */
#pragma once

// One fuzz input for the enciphered-value getters. The first byte picks a getter and whether
// the rest is stored as it is (a stored string edited by hand) or enciphered first (a value
// that deciphers, then must parse). Shared by the libFuzzer target and the mutation test.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/world.h"
#include "progress/pref_crypt.h"

namespace calcora::fuzz {

// Steps through the text one sequence at a time: the lead byte sets the length and the range of
// the second byte, and later bytes must lie in 80 to BF. Empty text passes; a lead byte such as 80
// or C1 keeps length 0 and fails.
inline bool IsUtf8WithoutTrailingNul(std::string_view text) {
    if (!text.empty() && text.back() == '\0') return false;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        size_t length = 0;
        uint8_t lo = 0x80, hi = 0xBF;  // the second byte's range
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // E0 9F BF would be an overlong form of a code point that fits in two bytes, so after
            // E0 the second byte starts at A0.
            lo = b == 0xE0 ? 0xA0 : 0x80;
            // Surrogates D800 to DFFF would be written ED A0 80 to ED BF BF, hence the lower
            // ceiling.
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        }
        // The length check comes before the loop, which reads up to text[i + length - 1].
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

class PrefCryptInput {
  public:
    PrefCryptInput() {
        WorldOptions options;
        options.logToStderr = false;
        options.assetsDir = CALCORA_SOURCE_ASSETS;
        world_ = std::make_unique<World>(std::move(options));
    }

    // True when whatever came back is well formed: texts are UTF-8 with no trailing NUL.
    bool Run(const uint8_t* data, size_t size) {
        World& w = *world_;
        if (size == 0) return true;
        const uint8_t selector = data[0];
        const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
        // Selector 0x81 enciphers the rest and then calls GetStringArray, since 0x81 % 16 is 1;
        // bits 4 to 6 change nothing.
        if (selector & 0x80) {
            const auto stored = PrefCrypt::Encrypt(w.settings(), rest);
            if (!stored) return false;
            w.prefs().SetString("k", *stored);
        } else {
            w.prefs().SetString("k", rest);
        }
        w.log().ClearCaptured();
        GameObject* target = w.Find("target");
        if (!target) target = w.CreateObject("target");
        switch (selector % 16) {
            case 0: {
                const auto text = PrefCrypt::GetString(w, "k");
                return !text || IsUtf8WithoutTrailingNul(*text);
            }
            case 1: {
                const auto texts = PrefCrypt::GetStringArray(w, "k");
                if (!texts) return true;
                for (const auto& t : *texts) {
                    // The added letter lifts the trailing NUL rule for array elements but still
                    // tests their encoding: an element cut off after C3 fails, as x cannot
                    // continue it.
                    if (!IsUtf8WithoutTrailingNul(t + "x")) return false;
                }
                return true;
            }
            case 2:
                PrefCrypt::GetInt(w, "k");
                break;
            case 3:
                PrefCrypt::GetIntArray(w, "k");
                break;
            case 4:
                PrefCrypt::GetLong(w, "k");
                break;
            case 5:
                PrefCrypt::GetFloatArray(w, "k");
                break;
            case 6:
                PrefCrypt::GetDouble(w, "k");
                break;
            case 7:
                PrefCrypt::GetBoolArray(w, "k");
                break;
            case 8:
                PrefCrypt::GetDate(w, "k");
                break;
            case 9:
                PrefCrypt::GetDateArray(w, "k");
                break;
            case 10:
                PrefCrypt::GetColor(w, "k");
                break;
            case 11:
                PrefCrypt::GetColorArray(w, "k");
                break;
            case 12:
                PrefCrypt::GetVector3Array(w, "k");
                break;
            case 13:
                PrefCrypt::GetRectArray(w, "k");
                break;
            case 14:
                PrefCrypt::GetTransform(w, "k", target->transform());
                break;
            default:
                PrefCrypt::GetTransformArray(w, "k", {&target->transform()});
                break;
        }
        return true;
    }

  private:
    std::unique_ptr<World> world_;
};

}  // namespace calcora::fuzz
