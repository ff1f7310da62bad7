/*
 * Checks Cipher's Base64 coding against known pairs, its AES-CBC functions by sizes and a round
 * trip, and that unfit input yields no value.
 */
#include "platform/cipher.h"

#include <gtest/gtest.h>

namespace calcora {
namespace {

Bytes Of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The standard alphabet's examples, each padding length among them.
TEST(Cipher, Base64RoundTripsWithItsPadding) {
    // Three bytes make four characters; one byte left over ends in "==", two in "=". The last pair
    // covers '+' and '/', the values 62 and 63.
    const struct Case {
        std::string_view plain, encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Cipher::Base64Encode(Of(c.plain)), c.encoded);
        EXPECT_EQ(Cipher::Base64Decode(c.encoded), Of(c.plain));
    }
}

TEST(Cipher, Base64RejectsWhatIsNotStrictlyEncoded) {
    // Misplaced or surplus padding, white space and the '-' of the URL alphabet are refused, not
    // skipped.
    for (std::string_view text :
         {"Zg=", "Z===", "Zg=a", "Z=g=", "Zm9 ", "Zm9\n", "Zm9v====", "Zm-v", "=Zm9"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cipher::Base64Decode(text));
    }
}

TEST(Cipher, AesRefusesWhatItCannotEncipher) {
    const Bytes key(32, 1), iv(16, 2), block(16, 3);
    EXPECT_FALSE(Cipher::AesCbcEncrypt(Bytes(31, 1), iv, block));
    EXPECT_FALSE(Cipher::AesCbcEncrypt(key, Bytes(15, 2), block));
    EXPECT_FALSE(Cipher::AesCbcDecrypt(key, iv, Bytes(17, 3)));
    // Empty input succeeds with an empty result. Like the 48 bytes below that stay 48, this shows
    // that no padding is added: callers must bring whole blocks of 16.
    EXPECT_EQ(Cipher::AesCbcEncrypt(key, iv, {}), Bytes{});
    const auto sealed = Cipher::AesCbcEncrypt(key, iv, Bytes(48, 3));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 48u);
    EXPECT_EQ(Cipher::AesCbcDecrypt(key, iv, *sealed), Bytes(48, 3));
    EXPECT_FALSE(Cipher::Pbkdf2HmacSha1("p", Of("s"), 0, 32));
}

}  // namespace
}  // namespace calcora
