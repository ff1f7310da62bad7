#include "platform/cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace calcora {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> AesCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> data, bool encrypt) {
    if (key.size() != Cipher::kKeySize || iv.size() != Cipher::kBlockSize ||
        data.size() % Cipher::kBlockSize != 0 ||
        data.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    if (data.empty()) return Bytes{};
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        return std::nullopt;
    }
    Bytes out(data.size() + Cipher::kBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(),
                         static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<Bytes> Cipher::Pbkdf2HmacSha1(std::string_view password,
                                            std::span<const uint8_t> salt, int iterations,
                                            size_t length) {
    constexpr size_t kIntMax = static_cast<size_t>(std::numeric_limits<int>::max());
    if (iterations <= 0 || password.size() > kIntMax || salt.size() > kIntMax || length > kIntMax) {
        return std::nullopt;
    }
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               out.data()) != 1) {
        return std::nullopt;
    }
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
    if (data.empty()) return {};
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock takes an int length; feed it whole groups of three in bounded pieces.
    constexpr size_t kChunk = 3 * (1 << 20);
    size_t pos = 0;
    for (size_t offset = 0; offset < data.size(); offset += kChunk) {
        const size_t n = std::min(kChunk, data.size() - offset);
        pos += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[pos]),
                                                   data.data() + offset, static_cast<int>(n)));
    }
    out.resize(pos);
    return out;
}

std::optional<Bytes> Cipher::Base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0 ||
        text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding characters as zero bytes of output.
    if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace calcora
