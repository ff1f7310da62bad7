// Files in the data folder and values on the command line come from outside: each is bounded,
// checked and, when it is no use, logged and left out, never a crash, a hang or a quiet change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/calcora_run.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
using test_support::RunCalcoraIn;
using test_support::ScratchDir;

TEST(OutsideInput, HostileDataFolderFilesAreRefusedAndTheGamePlays) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> make;
        const char* logged;  // in the game's stderr
    };
    const std::vector<Case> cases = {
        {"settings nested 200 000 deep",
         [](const fs::path& d) {
             std::ofstream(d / "settings.json")
                 << std::string(200000, '[') << std::string(200000, ']');
         },
         "Settings file unreadable"},
        {"settings nested 60 000 deep, within the size bound",
         [](const fs::path& d) {
             std::ofstream(d / "settings.json")
                 << std::string(60000, '[') << std::string(60000, ']');
         },
         "nests too deeply"},
        {"settings far too large",
         [](const fs::path& d) {
             std::ofstream(d / "settings.json")
                 << "{\"pad\": \"" << std::string(4 << 20, 'x') << "\"}";
         },
         "Settings file unreadable"},
        {"settings that are a FIFO",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "settings.json").c_str(), 0644), 0); },
         "Settings file unreadable"},
        {"a log file that is a FIFO",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "calcora.log").c_str(), 0644), 0); },
         "is not a regular file"},
        {"a setting of the wrong type over a built-in one",
         [](const fs::path& d) { std::ofstream(d / "settings.json") << R"({"push_app_id": 12})"; },
         "Setting \"push_app_id\""},
        {"a number beyond 32 bits",
         [](const fs::path& d) {
             std::ofstream(d / "settings.json") << R"({"push_desktop_notify": 4294967297})";
         },
         "\"push_desktop_notify\" in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.make(dir.path());
        // A hang would be the fault itself: the run is cut off well before the suite's limit.
        const auto run = RunCalcoraIn(dir.path(), "--headless --frames 5", "timeout 30");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
        EXPECT_NE(run.stderrText.find(c.logged), std::string::npos)
            << run.stderrText.substr(0, 2000);
    }
}

TEST(OutsideInput, ABadQuestionPatternIsLeftOutAndTheStageStillPlays) {
    ScratchDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(CALCORA_SOURCE_ASSETS), assets, fs::copy_options::recursive);
    const std::string questions = ReadWhole(assets / "QuestionsFile.txt");
    const size_t firstGroup = questions.find('\n') + 1;
    // Patterns that name a value the line does not have, first in the Easy group.
    std::string bad;
    for (int i = 0; i < 20; ++i) bad += "@_#1_+_#9\nBroken # line_1~5\n";
    std::ofstream(assets / "QuestionsFile.txt", std::ios::trunc)
        << questions.substr(0, firstGroup) << bad << questions.substr(firstGroup);
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const auto run = RunCalcoraIn(data, "--headless --autoplay --stage 1 --seed 5",
                                  "CALCORA_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    EXPECT_NE(run.stdoutText.find("outcome: stage-clear"), std::string::npos) << run.stdoutText;
    EXPECT_NE(run.stderrText.find("skipped the pattern \"Broken # line\""), std::string::npos);
}

TEST(OutsideInput, TheLogKeepsToItsSizeWithOnePreviousFile) {
    ScratchDir dir;
    // A log as large as its bound already, from earlier runs.
    std::ofstream(dir.path() / "calcora.log") << std::string(1 << 20, 'x') << '\n';
    ASSERT_EQ(RunCalcoraIn(dir.path(), "--headless --frames 5").exitCode, 0);
    ASSERT_TRUE(fs::exists(dir.path() / "calcora.log.1"));
    EXPECT_EQ(fs::file_size(dir.path() / "calcora.log.1"), (1u << 20) + 1);
    EXPECT_LT(fs::file_size(dir.path() / "calcora.log"), 1u << 20);
    EXPECT_EQ(ReadWhole(dir.path() / "calcora.log").find("xxx"), std::string::npos);
}

}  // namespace
}  // namespace calcora
