/*
 * Checks that preference values survive being turned into text, encrypted with AES-256-CBC, stored
 * as Base64 and read back. A setter writes through PrefCrypt into the world's prefs, and the tests
 * look at the result from two sides: through the matching getter, or by passing the raw stored
 * string to Decrypt. Expected ciphertext comes from reference vectors and, where installed, the
 * openssl tool, so matching mistakes in Encrypt and Decrypt would still show. Failures are judged
 * by the returned default, the captured log and the untouched store. Tests that need differing
 * settings build their own worlds instead of using the fixture.
 */
#include "progress/pref_crypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/cipher.h"
#include "platform/world.h"
#include "progress/store_fixture.h"
#include "support/pref_crypt_vectors.h"

namespace calcora {
namespace {

using pref_crypt_vectors::kIvHex;
using pref_crypt_vectors::kKeyHex;
using pref_crypt_vectors::kVectors;
using pref_crypt_vectors::Vector;
using store_test::MakeWorld;
using store_test::ScratchDir;

// GoogleTest builds a new fixture object for each test, so each one works in a world from its own
// MakeWorld call and short keys such as "k" can be reused from test to test.
class PrefCryptTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world_ = MakeWorld();
    World& w() { return *world_; }
    // Goes to world_ directly because w() is not const and cannot be called from a const method.
    bool Logged(const std::string& line) const { return world_->log().Contains(line); }
};

// Both directions are compared with fixed strings, not just with each other. A change to key
// derivation, vector, padding or Base64 form would make already stored values unreadable, and a
// plain round trip would not notice it.
TEST_F(PrefCryptTest, AgreesWithTheReferenceVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(PrefCrypt::Encrypt(w().settings(), v.plain), v.base64);
        EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), v.base64), v.plain);
    }
}

// Tests key derivation apart from the settings and the cipher. If this passes while the vectors
// above fail, the cause lies after or around PBKDF2, not in it.
TEST_F(PrefCryptTest, DerivedKeyMatchesTheReference) {
    const std::string salt = "908176043519028740351";
    const auto key = Cipher::Pbkdf2HmacSha1("9083046109", Bytes(salt.begin(), salt.end()), 1000,
                                            Cipher::kKeySize);
    // Must stop the test on failure, since the loop below dereferences the result.
    ASSERT_TRUE(key);
    std::string hex;
    for (uint8_t b : *key) {
        // Room for two hex digits and the NUL that snprintf adds. The zero-filled format matters:
        // byte 0x0a has to give "0a", or every later digit would shift.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    EXPECT_EQ(hex, kKeyHex);
}

// Random texts against the openssl command line, when it is installed.
TEST_F(PrefCryptTest, AgreesWithOpensslOnRandomTexts) {
    // The tool's exit status decides: anything but 0 skips, and GTEST_SKIP returns from the test
    // at once.
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    ScratchDir dir;
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        std::string text;
        // Gives 1 to 40 characters, hence one to three blocks. Empty text is left out because it
        // is stored as an empty string, not as a block.
        const int length = 1 + static_cast<int>(rng() % 40);
        // Character codes run from 33 to 122, so each is a single valid UTF-8 byte and none is a
        // NUL.
        for (int i = 0; i < length; ++i) text += static_cast<char>('!' + rng() % 90);
        std::string padded = text;
        // Rounds up to whole 16-byte blocks and fills with NULs, the padding PrefCrypt is expected
        // to use. 17 characters give 32 / 16 * 16 = 32 bytes, while 16 give 31 / 16 * 16 = 16, so
        // a full block gets no extra one.
        padded.resize((text.size() + 15) / 16 * 16, '\0');
        const auto in = dir.Write("in.bin", padded);
        // The input is already padded, so -nopad keeps openssl from adding its own padding, which
        // would append a whole block to full texts. The -w0 option keeps base64 from breaking long
        // output into lines, which would never match.
        const std::string command = "openssl enc -aes-256-cbc -nopad -K " + std::string(kKeyHex) +
                                    " -iv " + kIvHex + " -in '" + in.string() + "' | base64 -w0";
        // The deleter is pclose, not fclose, so the child is also waited for on every way out of
        // the round.
        std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
        ASSERT_TRUE(pipe);
        std::string expected;
        char buffer[256];
        // A read of 0 bytes ends the loop, at the end of the output or on an error; a cut-off
        // result then fails the comparison.
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
            expected.append(buffer, n);
        SCOPED_TRACE(text);
        EXPECT_EQ(PrefCrypt::Encrypt(w().settings(), text), expected);
    }
}

// Base64 turns each started group of 3 bytes into 4 characters, so one 16-byte block takes 6 * 4 =
// 24 and two blocks take 11 * 4 = 44. Empty text has no block at all.
TEST_F(PrefCryptTest, StoredLengthFollowsWholeBlocks) {
    struct Case {
        std::string text;
        size_t base64Length;
    };
    // The accented row has 8 characters but 16 bytes: length is counted in UTF-8 bytes, so it
    // still fits one block.
    const Case cases[] = {
        {"", 0},
        {"a", 24},
        {std::string(16, 'x'), 24},
        {std::string(17, 'x'), 44},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 24},  // 16 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(PrefCrypt::SetString(w(), "k", c.text));
        EXPECT_EQ(w().prefs().GetString("k").size(), c.base64Length);
    }
}

// Padding is made of NULs, so on reading, NULs that belonged to the end of the text cannot be told
// from padding and go with it. Callers cannot store text whose final NULs matter.
TEST_F(PrefCryptTest, TrailingNulsAreTrimmed) {
    // The explicit length is needed, because building a string from a bare literal would stop at
    // the first NUL.
    ASSERT_TRUE(PrefCrypt::SetString(w(), "k", std::string("ab\0\0", 4)));
    EXPECT_EQ(PrefCrypt::GetString(w(), "k"), "ab");
    // A NUL inside the text stays.
    ASSERT_TRUE(PrefCrypt::SetString(w(), "k", std::string("a\0b", 3)));
    EXPECT_EQ(PrefCrypt::GetString(w(), "k"), std::string("a\0b", 3));
}

// The store and PrefCrypt disagree here on purpose of the test: prefs holds the key with an empty
// value, yet PrefCrypt reports it as missing. Storing "" therefore succeeds but reads back like a
// key never set.
TEST_F(PrefCryptTest, EmptyTextCountsAsAbsent) {
    ASSERT_TRUE(PrefCrypt::SetString(w(), "k", ""));
    EXPECT_TRUE(w().prefs().HasKey("k"));
    EXPECT_EQ(w().prefs().GetString("k"), "");
    EXPECT_FALSE(PrefCrypt::HasKey(w(), "k"));
    EXPECT_EQ(PrefCrypt::GetString(w(), "k"), std::nullopt);
    EXPECT_TRUE(Logged("k is null"));
}

// Encrypt takes the bytes as they are, and the repair happens in Decrypt. Reading such a value and
// storing it again would thus write different bytes.
TEST_F(PrefCryptTest, BrokenUtf8ComesBackAsReplacementCharacters) {
    struct Case {
        std::string stored;
        std::string read;
    };
    // The first row splits its literals because a hex escape takes in all hex digits that follow,
    // so the letter b would become part of it. In the surrogate row none of the three bytes can be
    // part of valid UTF-8, so each gets its own replacement character.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},                                  // cut short
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                          // a whole euro sign
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate half
    };
    for (const Case& c : cases) {
        const auto stored = PrefCrypt::Encrypt(w().settings(), c.stored);
        ASSERT_TRUE(stored);
        EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), *stored), c.read);
    }
}

TEST_F(PrefCryptTest, SingleValuesRoundTrip) {
    const DateTime date = DateTime::FromParts(2025, 2, 28, 23, 59, 7);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    ASSERT_TRUE(PrefCrypt::SetInt(w(), "int", -2147483647 - 1));
    // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
    // point would change it.
    ASSERT_TRUE(PrefCrypt::SetLong(w(), "long", 9007199254740993LL));
    ASSERT_TRUE(PrefCrypt::SetFloat(w(), "float", 0.1f));
    // One third has no exact decimal form, so equality holds only if enough digits are written to
    // restore the same double.
    ASSERT_TRUE(PrefCrypt::SetDouble(w(), "double", 1.0 / 3.0));
    ASSERT_TRUE(PrefCrypt::SetBool(w(), "bool", true));
    ASSERT_TRUE(PrefCrypt::SetDate(w(), "date", date));
    ASSERT_TRUE(PrefCrypt::SetColor(w(), "color", {0.1f, 0.2f, 0.3f, 0.4f}));
    ASSERT_TRUE(PrefCrypt::SetVector3(w(), "v3", {1.5f, -2.0f, 1e-7f}));
    ASSERT_TRUE(PrefCrypt::SetVector2(w(), "v2", {-0.0f, 3.25f}));
    ASSERT_TRUE(PrefCrypt::SetRect(w(), "rect", Rect{1.0f, 2.0f, 30.0f, 40.0f}));
    ASSERT_TRUE(PrefCrypt::SetString(w(), "text", "Calculators \xE2\x82\xAC"));

    EXPECT_EQ(PrefCrypt::GetInt(w(), "int"), -2147483647 - 1);
    EXPECT_EQ(PrefCrypt::GetLong(w(), "long"), 9007199254740993LL);
    EXPECT_EQ(PrefCrypt::GetFloat(w(), "float"), 0.1f);
    EXPECT_EQ(PrefCrypt::GetDouble(w(), "double"), 1.0 / 3.0);
    EXPECT_TRUE(PrefCrypt::GetBool(w(), "bool"));
    EXPECT_EQ(PrefCrypt::GetDate(w(), "date"), date);
    EXPECT_EQ(PrefCrypt::GetColor(w(), "color"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(PrefCrypt::GetVector3(w(), "v3"), glm::vec3(1.5f, -2.0f, 1e-7f));
    // Floating-point comparison treats -0 and 0 as equal, so this does not check that the sign
    // survives.
    EXPECT_EQ(PrefCrypt::GetVector2(w(), "v2"), glm::vec2(-0.0f, 3.25f));
    const Rect r = PrefCrypt::GetRect(w(), "rect");
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.y, 2.0f);
    EXPECT_EQ(r.width, 30.0f);
    EXPECT_EQ(r.height, 40.0f);
    EXPECT_EQ(PrefCrypt::GetString(w(), "text"), "Calculators \xE2\x82\xAC");
    // Successful writes and reads must leave the log empty; the getters' "is null" lines belong to
    // failed reads.
    EXPECT_TRUE(w().log().captured().empty());
}

// Pins the plain text under the encryption, which a round trip cannot see. Numbers in a list and
// parts of a colour are joined by commas, colours by a space, and booleans are capitalised.
TEST_F(PrefCryptTest, TextFormsAreTheDocumentedOnes) {
    ASSERT_TRUE(PrefCrypt::SetIntArray(w(), "ints", {3, 7}));
    EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), w().prefs().GetString("ints")), "3,7");
    ASSERT_TRUE(PrefCrypt::SetBoolArray(w(), "bools", {true, false}));
    EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), w().prefs().GetString("bools")), "True,False");
    ASSERT_TRUE(PrefCrypt::SetColorArray(w(), "colors", {{1, 0, 0, 1}, {0, 0.5f, 0, 0}}));
    EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), w().prefs().GetString("colors")),
              "1,0,0,1 0,0.5,0,0");
    // The rectangle is stored as 18 numbers, many of them derived from the same four. The first
    // two are the centre, 1 + 3 / 2 = 2.5 and 2 + 4 / 2 = 4, and the far corner 1 + 3 = 4 and 2 +
    // 4 = 6 appears further on.
    ASSERT_TRUE(PrefCrypt::SetRect(w(), "rect", Rect{1, 2, 3, 4}));
    EXPECT_EQ(PrefCrypt::Decrypt(w().settings(), w().prefs().GetString("rect")),
              "2.5,4,4,4,6,1,2,1,2,3,4,3,1,4,1,2,6,2");
}

TEST_F(PrefCryptTest, ListsRoundTrip) {
    const std::vector<DateTime> dates = {DateTime::FromParts(2026, 3, 1, 6),
                                         DateTime::FromParts(1, 1, 1)};
    const std::vector<Rect> rects = {{0, 0, 1, 1}, {-5, 2.5f, 10, 0.25f}};
    ASSERT_TRUE(PrefCrypt::SetIntArray(w(), "ints", {3, 7, -1}));
    // 1LL << 40 is beyond 32 bits, so narrowing an element to int would show.
    ASSERT_TRUE(PrefCrypt::SetLongArray(w(), "longs", {1LL << 40, -3}));
    ASSERT_TRUE(PrefCrypt::SetFloatArray(w(), "floats", {0.5f, 1e30f}));
    ASSERT_TRUE(PrefCrypt::SetDoubleArray(w(), "doubles", {0.1, -2.5}));
    ASSERT_TRUE(PrefCrypt::SetBoolArray(w(), "bools", {false, true, true}));
    ASSERT_TRUE(PrefCrypt::SetDateArray(w(), "dates", dates));
    ASSERT_TRUE(PrefCrypt::SetColorArray(w(), "colors", {{1, 0, 0, 1}, {0, 0.5f, 0, 0}}));
    ASSERT_TRUE(PrefCrypt::SetVector3Array(w(), "v3s", {{1, 2, 3}, {4, 5, 6}}));
    ASSERT_TRUE(PrefCrypt::SetVector2Array(w(), "v2s", {{1, 2}}));
    ASSERT_TRUE(PrefCrypt::SetRectArray(w(), "rects", rects));
    // The space in "b c" must survive: text lists are split at commas only.
    ASSERT_TRUE(PrefCrypt::SetStringArray(w(), "texts", {"a", "b c"}));

    EXPECT_EQ(PrefCrypt::GetIntArray(w(), "ints"), (std::vector<int32_t>{3, 7, -1}));
    EXPECT_EQ(PrefCrypt::GetLongArray(w(), "longs"), (std::vector<int64_t>{1LL << 40, -3}));
    EXPECT_EQ(PrefCrypt::GetFloatArray(w(), "floats"), (std::vector<float>{0.5f, 1e30f}));
    EXPECT_EQ(PrefCrypt::GetDoubleArray(w(), "doubles"), (std::vector<double>{0.1, -2.5}));
    EXPECT_EQ(PrefCrypt::GetBoolArray(w(), "bools"), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(PrefCrypt::GetDateArray(w(), "dates"), dates);
    EXPECT_EQ(PrefCrypt::GetColorArray(w(), "colors"),
              (std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 0.5f, 0, 0}}));
    EXPECT_EQ(PrefCrypt::GetVector3Array(w(), "v3s"),
              (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(PrefCrypt::GetVector2Array(w(), "v2s"), (std::vector<glm::vec2>{{1, 2}}));
    const auto gotRects = PrefCrypt::GetRectArray(w(), "rects");
    // Stops the test on a wrong size, because the checks below index the second element.
    ASSERT_EQ(gotRects.size(), 2u);
    EXPECT_EQ(gotRects[1].x, -5.0f);
    EXPECT_EQ(gotRects[1].height, 0.25f);
    EXPECT_EQ(PrefCrypt::GetStringArray(w(), "texts"), (std::vector<std::string>{"a", "b c"}));
}

// Elements are joined without escaping, so {"a,b", "c"} becomes "a,b,c" and reads back as three.
// Code storing lists must keep commas out of the texts or accept a changed count.
TEST_F(PrefCryptTest, TextWithCommaSplitsIntoMoreElements) {
    ASSERT_TRUE(PrefCrypt::SetStringArray(w(), "texts", {"a,b", "c"}));
    EXPECT_EQ(PrefCrypt::GetStringArray(w(), "texts"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PrefCryptTest, AbsentKeysGiveDefaultsAndLog) {
    struct Case {
        const char* key;
        std::function<bool(World&)> readsDefault;
        // Whether the read reports the missing key. Only the int list is expected to stay silent;
        // the other getters log one line.
        bool logs;
    };
    const Case cases[] = {
        {"s", [](World& w) { return !PrefCrypt::GetString(w, "s"); }, true},
        {"sa", [](World& w) { return !PrefCrypt::GetStringArray(w, "sa"); }, true},
        {"i", [](World& w) { return PrefCrypt::GetInt(w, "i") == 0; }, true},
        {"ia", [](World& w) { return PrefCrypt::GetIntArray(w, "ia").empty(); }, false},
        {"l", [](World& w) { return PrefCrypt::GetLong(w, "l") == 0; }, true},
        {"la", [](World& w) { return PrefCrypt::GetLongArray(w, "la").empty(); }, true},
        {"f", [](World& w) { return PrefCrypt::GetFloat(w, "f") == 0.0f; }, true},
        {"fa", [](World& w) { return PrefCrypt::GetFloatArray(w, "fa").empty(); }, true},
        {"d", [](World& w) { return PrefCrypt::GetDouble(w, "d") == 0.0; }, true},
        {"da", [](World& w) { return PrefCrypt::GetDoubleArray(w, "da").empty(); }, true},
        {"b", [](World& w) { return !PrefCrypt::GetBool(w, "b"); }, true},
        {"ba", [](World& w) { return PrefCrypt::GetBoolArray(w, "ba").empty(); }, true},
        {"t", [](World& w) { return PrefCrypt::GetDate(w, "t") == DateTime(); }, true},
        {"ta", [](World& w) { return PrefCrypt::GetDateArray(w, "ta").empty(); }, true},
        {"c", [](World& w) { return PrefCrypt::GetColor(w, "c") == glm::vec4(0.0f); }, true},
        {"ca", [](World& w) { return PrefCrypt::GetColorArray(w, "ca").empty(); }, true},
        {"v", [](World& w) { return PrefCrypt::GetVector3(w, "v") == glm::vec3(0.0f); }, true},
        {"va", [](World& w) { return PrefCrypt::GetVector3Array(w, "va").empty(); }, true},
        {"u", [](World& w) { return PrefCrypt::GetVector2(w, "u") == glm::vec2(0.0f); }, true},
        {"ua", [](World& w) { return PrefCrypt::GetVector2Array(w, "ua").empty(); }, true},
        {"r", [](World& w) { return PrefCrypt::GetRect(w, "r").width == 0.0f; }, true},
        {"ra", [](World& w) { return PrefCrypt::GetRectArray(w, "ra").empty(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing before each read makes the count below belong to this getter alone.
        w().log().ClearCaptured();
        EXPECT_TRUE(c.readsDefault(w()));
        EXPECT_EQ(Logged(std::string(c.key) + " is null"), c.logs);
        EXPECT_EQ(w().log().captured().size(), c.logs ? 1u : 0u);
    }
}

// Each row fails at a different stage: alphabet, position of the padding sign, a length of 21
// characters, a decoded size of 3 bytes where blocks need 16, and finally text that decrypts well
// but is no number.
TEST_F(PrefCryptTest, UnreadableValuesAreErrorsNotCrashes) {
    const std::string wrongType = *PrefCrypt::Encrypt(w().settings(), "seven");
    const struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64", "@@@@"},
        {"bad padding", "A=AA"},
        {"not groups of four", "AVb47wa6Vdr/sOkUPypiY"},
        {"not whole blocks", "AAAA"},
        {"does not parse", wrongType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w().prefs().SetString("k", c.stored);
        w().log().ClearCaptured();
        EXPECT_EQ(PrefCrypt::GetInt(w(), "k"), 0);
        EXPECT_TRUE(Logged("k is null"));
        // Counted straight after the single GetInt, before the further reads of the same key can
        // add lines of their own.
        EXPECT_EQ(w().log().CountContaining("PrefCrypt: k cannot be read"), 1);
        EXPECT_TRUE(PrefCrypt::GetIntArray(w(), "k").empty());
        EXPECT_EQ(PrefCrypt::GetColor(w(), "k"), glm::vec4(0.0f));
        EXPECT_EQ(PrefCrypt::GetDate(w(), "k"), DateTime());
        EXPECT_EQ(w().prefs().GetString("k"), c.stored) << "nothing is changed";
    }
    // Done apart from the loop because the last row there holds good text, which GetString could
    // read.
    w().prefs().SetString("k", "@@@@");
    EXPECT_FALSE(PrefCrypt::HasKey(w(), "k"));
    EXPECT_FALSE(PrefCrypt::GetString(w(), "k"));
}

// Components are laid over (0, 0, 0, 1), so a missing alpha means opaque. Too many components give
// (0, 0, 0, 0) instead, the same value as an absent key.
TEST_F(PrefCryptTest, PartialColorKeepsOpaqueBlack) {
    struct Case {
        const char* stored;
        glm::vec4 color;
    };
    const Case cases[] = {
        {"0.5", {0.5f, 0, 0, 1}},
        {"0.5,0.25", {0.5f, 0.25f, 0, 1}},
        {"0.5,0.25,1", {0.5f, 0.25f, 1, 1}},
        {"0.5,0.25,1,0", {0.5f, 0.25f, 1, 0}},
        {"1,1,1,1,1", {0, 0, 0, 0}},  // more than a colour holds: unreadable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored through SetString, since SetColor takes a whole colour and could not produce
        // these short texts.
        ASSERT_TRUE(PrefCrypt::SetString(w(), "c", c.stored));
        EXPECT_EQ(PrefCrypt::GetColor(w(), "c"), c.color);
    }
}

TEST_F(PrefCryptTest, EmptyListSettersFailAndKeepTheOldValue) {
    const std::function<bool(World&)> setters[] = {
        [](World& w) { return PrefCrypt::SetStringArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetIntArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetLongArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetFloatArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetDoubleArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetBoolArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetDateArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetColorArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetVector3Array(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetVector2Array(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetRectArray(w, "k", {}); },
        [](World& w) { return PrefCrypt::SetTransformArray(w, "k", {}); },
    };
    // Gives the key a known value first, so a setter that wrote or removed anything would be
    // noticed by the read in the loop.
    ASSERT_TRUE(PrefCrypt::SetIntArray(w(), "k", {4, 2}));
    for (size_t i = 0; i < std::size(setters); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(setters[i](w()));
        EXPECT_EQ(PrefCrypt::GetIntArray(w(), "k"), (std::vector<int32_t>{4, 2}));
    }
}

TEST_F(PrefCryptTest, TransformsArePlacedFromTheStore) {
    GameObject* a = w().CreateObject("a");
    GameObject* b = w().CreateObject("b");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetEulerAngles({0, 90, 0});
    a->transform().SetLocalScale({2, 2, 2});
    ASSERT_TRUE(PrefCrypt::SetTransform(w(), "t", a->transform()));
    // Success returns the address of the target that was passed in; failure returns null, so the
    // result doubles as a flag.
    EXPECT_EQ(PrefCrypt::GetTransform(w(), "t", b->transform()), &b->transform());
    EXPECT_TRUE(store_test::Near(b->transform().position(), {1, 2, 3}));
    // Angles are compared within a margin, while the scale below has to match exactly.
    EXPECT_TRUE(store_test::Near(b->transform().eulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_EQ(b->transform().localScale(), glm::vec3(2, 2, 2));

    // One stored placement for two targets: the first is placed, the call fails.
    GameObject* c = w().CreateObject("c");
    GameObject* d = w().CreateObject("d");
    ASSERT_TRUE(PrefCrypt::SetTransformArray(w(), "ta", {&a->transform()}));
    // A false result does not mean nothing happened: targets are filled in order, so those before
    // the shortage have already moved.
    EXPECT_FALSE(PrefCrypt::GetTransformArray(w(), "ta", {&c->transform(), &d->transform()}));
    EXPECT_TRUE(store_test::Near(c->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(store_test::Near(d->transform().position(), {0, 0, 0}));

    // Absent: the target stays where it is.
    EXPECT_EQ(PrefCrypt::GetTransform(w(), "none", d->transform()), nullptr);
    EXPECT_TRUE(Logged("none is null"));
}

// Uses its own world because it changes settings. The key and vector must not be kept from the
// first call: after the change, the same text has to encrypt differently and still decrypt.
TEST(PrefCryptSettingsTest, DerivationValuesComeFromTheSettingsOnEveryCall) {
    auto world = MakeWorld();
    Settings& settings = world->settings();
    const auto before = PrefCrypt::Encrypt(settings, "3,7");
    settings.Set("VIKey", "0000000000000000");
    const auto after = PrefCrypt::Encrypt(settings, "3,7");
    ASSERT_TRUE(before && after);
    EXPECT_NE(*before, *after);
    EXPECT_EQ(PrefCrypt::Decrypt(settings, *after), "3,7");

    // An unusable vector stores nothing and names the setting, not its value.
    settings.Set("VIKey", "123");
    ASSERT_FALSE(PrefCrypt::SetInt(*world, "k", 5));
    EXPECT_FALSE(world->prefs().HasKey("k"));
    EXPECT_EQ(world->log().CountContaining("VIKey must be 16 characters"), 1);
    EXPECT_EQ(world->log().CountContaining("123"), 0);
}

// The folder's file names one setting only, and the other keeps its shipped value, so files are
// merged setting by setting and not swapped whole.
TEST(PrefCryptSettingsTest, DataFolderOverridesTheShippedValues) {
    ScratchDir dir;
    dir.Write("settings.json", R"({"PasswordHash": "1111111111"})");
    auto shipped = MakeWorld();
    auto overridden = MakeWorld(dir.path());
    EXPECT_NE(PrefCrypt::Encrypt(shipped->settings(), "x"),
              PrefCrypt::Encrypt(overridden->settings(), "x"));
    EXPECT_EQ(overridden->settings().GetString("VIKey"), "2803591740628195");
}

// The key worked out ahead, on its own thread, is used only by values of the same settings.
TEST(PrefCryptSettingsTest, AKeyDerivedAheadServesOnlyItsOwnSettings) {
    ScratchDir dir;
    dir.Write("settings.json", R"({"PasswordHash": "1111111111"})");
    auto shipped = MakeWorld();
    auto other = MakeWorld(dir.path());
    const Vector& v = kVectors[0];
    PrefCrypt::DeriveKeyAhead(other->settings());
    EXPECT_EQ(PrefCrypt::Encrypt(shipped->settings(), v.plain), v.base64);
    PrefCrypt::DeriveKeyAhead(other->settings());
    const auto theirs = PrefCrypt::Encrypt(other->settings(), v.plain);
    ASSERT_TRUE(theirs);
    EXPECT_NE(*theirs, v.base64);
    EXPECT_EQ(PrefCrypt::Decrypt(other->settings(), *theirs), v.plain);
    PrefCrypt::DeriveKeyAhead(shipped->settings());
    EXPECT_EQ(PrefCrypt::Decrypt(shipped->settings(), v.base64), v.plain);
}

TEST(PrefCryptSettingsTest, MissingSettingsStoreNothing) {
    WorldOptions options;
    options.logToStderr = false;
    options.captureLog = true;
    // Built directly instead of through MakeWorld, which supplies the settings the other tests
    // rely on.
    World world(std::move(options));
    EXPECT_FALSE(PrefCrypt::SetBool(world, "k", true));
    // Checked before the read below, which may log as well.
    EXPECT_EQ(world.log().CountContaining("setting PasswordHash is missing"), 1);
    EXPECT_FALSE(PrefCrypt::GetBool(world, "k"));
}

}  // namespace
}  // namespace calcora
