#pragma once

namespace calcora::pref_crypt_vectors {

// The shipped derivation values with the key and vector they give, made independently:
//   python3 -c "import hashlib; print(hashlib.pbkdf2_hmac('sha1', b'9083046109',
//               b'908176043519028740351', 1000, 32).hex())"
//   (the same as `openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:9083046109
//    -kdfopt salt:908176043519028740351 -kdfopt iter:1000 PBKDF2`)
// and each ciphertext by
//   { printf '%s' TEXT; head -c PAD /dev/zero; } |
//       openssl enc -aes-256-cbc -nopad -K $KEY -iv $IV | base64 -w0
// with PAD the zero bytes up to a whole 16-byte block.
inline constexpr const char* kKeyHex =
    "4d52d2d8b698f276d98b52642f8328daa6308848a7e56db3b0dc02156f46c330";
inline constexpr const char* kIvHex = "32383033353931373430363238313935";  // "2803591740628195"

struct Vector {
    const char* plain;
    const char* base64;
};
inline constexpr Vector kVectors[] = {
    {"3,7", "AVb47wa6Vdr/sOkUPypiYg=="},
    {"1234567890123456", "ewyHGkE5uzHfd6wlNzS1ZQ=="},
    {"12345678901234567", "ewyHGkE5uzHfd6wlNzS1Zef0++uhkb+Ca0SccZNfNJ4="},
    {"True", "wX1V2cbg4nbCJ/J9tO+IIA=="},
    {"2026-01-01 12:00:00", "ZY0KO8Bui7F2KEwTkGWNP6f78Q7yJ/LBb7JjDwpJdio="},
    {"h\xC3\xA9llo", "mzWvv20RyJlntCN7N6rLvg=="},
};

}  // namespace calcora::pref_crypt_vectors
