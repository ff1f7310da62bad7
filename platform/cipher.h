#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

using Bytes = std::vector<uint8_t>;

// The cryptographic and encoding primitives the game needs, over Nettle. Every
// operation either succeeds or says so with an empty result; none of them throws.
class Cipher {
  public:
    static constexpr size_t kBlockSize = 16;
    static constexpr size_t kKeySize = 32;

    // PBKDF2 (RFC 2898) with HMAC-SHA1. Nothing for a non-positive iteration count.
    static std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password,
                                               std::span<const uint8_t> salt, int iterations,
                                               size_t length);

    // AES-256-CBC without padding: the input must be a whole number of blocks (none included),
    // the key 32 bytes and the vector 16. Nothing otherwise.
    static std::optional<Bytes> AesCbcEncrypt(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> data);
    static std::optional<Bytes> AesCbcDecrypt(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> data);

    // Standard alphabet with "=" padding.
    static std::string Base64Encode(std::span<const uint8_t> data);
    // Strict: whole groups of four, alphabet characters only, "=" only as the final padding.
    static std::optional<Bytes> Base64Decode(std::string_view text);
};

}  // namespace calcora
