/*
 * Settings come from a settings.json in an assets folder and another in a data folder, and these
 * tests write such files to a scratch folder, load them and read keys back through typed getters.
 * The fixture's log captures what loading reports, so a test can check both the values and the
 * complaints. The last test reaches the same loading through World, which gets the two folders in
 * its options.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/world_test_support.h"

namespace calcora {
namespace {

using engine_test::ScratchDir;

class SettingsTest : public ::testing::Test {
  protected:
    // Called in Load's argument list, so capture is on before loading can log; the test then reads
    // the same log member.
    Log& QuietLog() {
        log.SetEchoToStderr(false);
        log.SetCapture(true);
        return log;
    }
    ScratchDir dir;
    Log log;
};

TEST_F(SettingsTest, DataFolderOverridesAssetsKeyByKey) {
    dir.Write("assets/settings.json",
              R"({"port": 7777, "policy": "https://a.example", "id": "x"})");
    dir.Write("data/settings.json", R"({"port": 9000, "extra": "y"})");
    Settings settings;

    settings.Load(dir.path() / "assets", dir.path() / "data", QuietLog());

    EXPECT_EQ(settings.GetInt("port"), 9000);
    EXPECT_EQ(settings.GetString("policy"), "https://a.example");
    EXPECT_EQ(settings.GetString("id"), "x");
    EXPECT_EQ(settings.GetString("extra"), "y");
    EXPECT_FALSE(settings.Has("missing"));
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, WrongTypeOrMissingKeyGivesTheFallback) {
    dir.Write("assets/settings.json", R"({"port": "seven", "name": 3})");
    Settings settings;

    settings.Load(dir.path() / "assets", {}, QuietLog());

    // A present key of the wrong type acts like an absent one: "seven" is not converted, and the
    // caller's 5 comes back.
    EXPECT_EQ(settings.GetInt("port", 5), 5);
    EXPECT_EQ(settings.GetString("name", "none"), "none");
    EXPECT_EQ(settings.GetInt("absent", -1), -1);
}

struct BadFileCase {
    const char* name;
    const char* text;  // nullptr: a folder stands where the file should be
};

class UnreadableSettingsTest : public SettingsTest,
                               public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableSettingsTest, IsLoggedAndLeavesTheAssetsValues) {
    dir.Write("assets/settings.json", R"({"port": 7777})");
    const auto bad = dir.path() / "data" / "settings.json";
    if (GetParam().text) {
        dir.Write("data/settings.json", GetParam().text);
    } else {
        // This also creates the data folder, which no Write has made in this case.
        std::filesystem::create_directories(bad);
    }
    Settings settings;

    settings.Load(dir.path() / "assets", dir.path() / "data", QuietLog());

    EXPECT_EQ(settings.GetInt("port"), 7777);
    EXPECT_TRUE(log.Contains("Settings file unreadable: " + bad.string()));
}

// NotJson lacks its closing brace, so the 9000 already spelled out must not replace 7777.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettingsTest,
                         ::testing::Values(BadFileCase{"NotJson", "{\"port\": 9000"},
                                           BadFileCase{"NotAnObject", "[1, 2, 3]"},
                                           BadFileCase{"Empty", ""},
                                           BadFileCase{"AFolder", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike an unreadable file, an absent one is no error and leaves the log empty.
TEST_F(SettingsTest, MissingFilesLeaveDefaultsQuietly) {
    Settings settings;

    settings.Load(dir.path() / "nothing", dir.path() / "nothing either", QuietLog());

    EXPECT_FALSE(settings.Has("port"));
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, WorldLoadsThemAtStart) {
    dir.Write("assets/settings.json", R"({"port": 7777})");
    dir.Write("data/settings.json", "not json");
    WorldOptions options = QuietWorldOptions();
    options.dataDir = dir.path() / "data";
    options.assetsDir = dir.path() / "assets";
    World world(std::move(options));

    EXPECT_EQ(world.settings().GetInt("port"), 7777);
    // The assets file parses, so one complaint is due; loading the settings twice would give two.
    EXPECT_EQ(world.log().CountContaining("Settings file unreadable"), 1);
}

}  // namespace
}  // namespace calcora
