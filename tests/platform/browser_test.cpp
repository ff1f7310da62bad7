/*
 * Checks which addresses IsOpenableUrl accepts, and that DesktopBrowser hands an accepted one
 * whole to the program named in CALCORA_OPENER. That program is a small script that writes its
 * argument count and first argument to a file. The test reads the file right after Open, so it
 * rests on the script being done by then.
 */
#include "platform/browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace calcora {
namespace {

TEST(BrowserTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(BrowserTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "calcora-browser-test";
    fs::create_directories(dir);
    const fs::path opener = dir / "opener.sh";
    const fs::path out = dir / "args.txt";
    {
        // The block closes the stream before the script is run: the text must be flushed, and
        // Linux refuses to execute a file still open for writing.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    // Set before the browser is made and cleared after Open, so it is seen whichever of the two
    // reads it.
    setenv("CALCORA_OPENER", opener.c_str(), 1);
    DesktopBrowser browser;
    // A shell would run the command after ';'; the opener must see it as part of the address.
    EXPECT_TRUE(browser.Open("https://example.org/?q=1;touch${IFS}/tmp/x"));
    unsetenv("CALCORA_OPENER");
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, "https://example.org/?q=1;touch${IFS}/tmp/x");
    EXPECT_FALSE(browser.Open("file:///etc/passwd"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace calcora
