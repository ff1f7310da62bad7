// `calcora-tool crypt`: the values the game keeps enciphered in its store.
#include <gtest/gtest.h>

#include <string>

#include "support/pref_crypt_vectors.h"
#include "support/scratch_dir.h"
#include "tool/tool_run.h"

namespace calcora {
namespace {

using test_support::ScratchDir;
using tool_test::Quoted;
using tool_test::RunTool;

// The one line a command printed, without its line break.
std::string Printed(const tool_test::Run& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    // Only the final line break is cut, so blanks or breaks inside a deciphered text still count
    // in the comparison.
    return run.out.empty() ? "" : run.out.substr(0, run.out.size() - 1);
}

// A data folder without settings of its own: the shipped ones apply.
class CryptCommand : public ::testing::Test {
  protected:
    tool_test::Run Crypt(const std::string& args) {
        // The test's own folder is the data folder, so a settings.json written there takes effect
        // from the next call on.
        return RunTool("crypt " + args + " --data-dir " + Quoted(dir.path().string()), dir.path());
    }
    ScratchDir dir;
};

TEST_F(CryptCommand, AgreesWithTheReferenceVectors) {
    // The ciphertexts were made with openssl, so they show a mistake that encrypting and
    // decrypting share and that a round trip would hide.
    for (const auto& v : pref_crypt_vectors::kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(Printed(Crypt("encrypt " + Quoted(v.plain))), v.base64);
        EXPECT_EQ(Printed(Crypt("decrypt " + Quoted(v.base64))), v.plain);
    }
}

TEST_F(CryptCommand, TextsComeBackAsTheyWent) {
    for (const std::string text : {
             "a",
             "0123456789abcdef",  // exactly one block
             "Gr\xC3\xBC\xC3\x9F"
             "e aus K\xC3\xB6ln, \xE2\x82\xAC 5",
             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE4\xB8\x96\xE7\x95\x8C",
             "1,2,3 4,5,6 with 'quotes' and \"more\"",
         }) {
        SCOPED_TRACE(text);
        const std::string stored = Printed(Crypt("encrypt " + Quoted(text)));
        // Without this, a command that echoed its input would pass the round trip.
        EXPECT_NE(stored, text);
        EXPECT_EQ(Printed(Crypt("decrypt " + Quoted(stored))), text);
    }
    // Sixteen bytes fill one block exactly: no second block is added.
    EXPECT_EQ(Printed(Crypt("encrypt 0123456789abcdef")).size(), 24u);
}

TEST_F(CryptCommand, ATextThatIsNoEncipheredValueIsAnError) {
    // In turn: characters outside the base64 alphabet, two texts of three bytes where a block
    // needs 16, and a vector cut to 21 characters.
    for (const char* text : {"not-base64!", "AAAA", "QUJD", "ewyHGkE5uzHfd6wlNzS1Z"}) {
        SCOPED_TRACE(text);
        const tool_test::Run run = Crypt(std::string("decrypt ") + Quoted(text));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("not an enciphered value"), std::string::npos) << run.err;
    }
}

TEST_F(CryptCommand, TheDataFoldersSettingsOverrideTheShippedOnes) {
    const std::string shipped = pref_crypt_vectors::kVectors[0].base64;
    // Only this one setting is replaced; the others still come from the shipped ones.
    dir.Write("settings.json", R"({"VIKey": "1111111111111111"})");
    const std::string stored = Printed(Crypt("encrypt 3,7"));
    EXPECT_NE(stored, shipped);
    EXPECT_EQ(Printed(Crypt("decrypt " + Quoted(stored))), "3,7");
    // The output is compared directly and not through Printed, as the exit code is left open here:
    // an error and a wrong text are both accepted.
    EXPECT_NE(Crypt("decrypt " + Quoted(shipped)).out, "3,7\n");
}

}  // namespace
}  // namespace calcora
