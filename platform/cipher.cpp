/*
 * Wraps Nettle's AES-256-CBC, PBKDF2 and base64 calls, which work on raw pointers, in functions
 * that check sizes and content first and answer nullopt on bad input. Encryption and decryption
 * share one helper and differ in key schedule and block function. No state is kept between calls.
 * Padding is left to the caller, and empty data succeeds with empty bytes, which is distinct from
 * nullopt.
 */
#include "platform/cipher.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/pbkdf2.h>

#include <algorithm>

namespace calcora {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The block functions in the form the chaining mode calls them.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* out, const uint8_t* in) {
    aes256_encrypt(static_cast<const aes256_ctx*>(ctx), length, out, in);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* out, const uint8_t* in) {
    aes256_decrypt(static_cast<const aes256_ctx*>(ctx), length, out, in);
}

std::optional<Bytes> AesCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> data, bool encrypt) {
    // Nettle reads the key through a bare pointer, so its length has to be checked here. Data of
    // 32 bytes passes, 20 bytes is refused.
    if (key.size() != Cipher::kKeySize || iv.size() != Cipher::kBlockSize ||
        data.size() % Cipher::kBlockSize != 0) {
        return std::nullopt;
    }
    if (data.empty()) return Bytes{};
    static_assert(Cipher::kKeySize == AES256_KEY_SIZE && Cipher::kBlockSize == AES_BLOCK_SIZE);
    aes256_ctx ctx;
    uint8_t chain[AES_BLOCK_SIZE];  // the mode advances its vector in place
    std::copy(iv.begin(), iv.end(), chain);
    Bytes out(data.size());
    if (encrypt) {
        aes256_set_encrypt_key(&ctx, key.data());
        cbc_encrypt(&ctx, EncryptBlocks, AES_BLOCK_SIZE, chain, data.size(), out.data(),
                    data.data());
    } else {
        // Decryption needs its own key schedule. A wrong key is not noticed: it yields other
        // bytes, not nullopt.
        aes256_set_decrypt_key(&ctx, key.data());
        cbc_decrypt(&ctx, DecryptBlocks, AES_BLOCK_SIZE, chain, data.size(), out.data(),
                    data.data());
    }
    return out;
}

}  // namespace

std::optional<Bytes> Cipher::Pbkdf2HmacSha1(std::string_view password,
                                            std::span<const uint8_t> salt, int iterations,
                                            size_t length) {
    // Tested before the cast to unsigned below, which would turn -1 into billions of rounds.
    if (iterations <= 0) return std::nullopt;
    Bytes out(length);
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const uint8_t*>(password.data()),
                     static_cast<unsigned>(iterations), salt.size(), salt.data(), length,
                     out.data());
    return out;
}

std::optional<Bytes> Cipher::AesCbcEncrypt(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> data) {
    return AesCbc(key, iv, data, true);
}

std::optional<Bytes> Cipher::AesCbcDecrypt(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> data) {
    return AesCbc(key, iv, data, false);
}

std::string Cipher::Base64Encode(std::span<const uint8_t> data) {
    // Four characters for each started group of three bytes: 4 bytes give 8. The raw encoder
    // writes no terminator.
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), data.data());
    return out;
}

std::optional<Bytes> Cipher::Base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Nettle's decoder skips white space, so strictness rests on this loop. An "=" before the
    // counted padding fails too: "A=B=" counts one and stops at index 1.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) return std::nullopt;
    }
    // An upper bound, cut to the real count at the end: "QUI=" reserves 3 bytes and decodes to 2.
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t n = 0;
    if (base64_decode_update(&ctx, &n, out.data(), text.size(), text.data()) != 1 ||
        base64_decode_final(&ctx) != 1) {
        return std::nullopt;
    }
    out.resize(n);
    return out;
}

}  // namespace calcora
