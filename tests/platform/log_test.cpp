/*
 * Exercises a Log through the lines it captures in memory and the text it appends to a file. The
 * tests that build their own Log silence its echo to stderr, write lines, then inspect captured()
 * or reread the file. The last one uses the logs of two worlds to show that they share nothing.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/world_test_support.h"

namespace calcora {
namespace {

TEST(LogTest, CapturesLinesWithTheirLevels) {
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);

    log.Info("CubeNode Error");
    log.Warning("No Path");
    log.Error("text file NULL");

    ASSERT_EQ(log.captured().size(), 3u);
    EXPECT_EQ(log.captured()[0].level, LogLevel::Info);
    EXPECT_EQ(log.captured()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.captured()[2].level, LogLevel::Error);
    EXPECT_EQ(log.captured()[1].text, "No Path");
    EXPECT_TRUE(log.Contains("No Path"));
    EXPECT_FALSE(log.Contains("No")) << "Contains matches whole lines";
    // Counts matching lines, not occurrences: "CubeNode Error" and "text file NULL" each hold two
    // lowercase e's, yet the result is 2.
    EXPECT_EQ(log.CountContaining("e"), 2);

    log.ClearCaptured();
    EXPECT_TRUE(log.captured().empty());
}

TEST(LogTest, NothingIsCapturedUnlessAsked) {
    Log log;
    log.SetEchoToStderr(false);

    log.Error("unseen");

    EXPECT_TRUE(log.captured().empty());
}

TEST(LogTest, AppendsToItsFile) {
    engine_test::ScratchDir dir;
    const auto file = dir.path() / "logs" / "calcora.log";
    {
        // The first log is destroyed before the second opens the same path; if opening truncated
        // the file, only the warning line would remain.
        Log log;
        log.SetEchoToStderr(false);
        ASSERT_TRUE(log.SetFile(file));
        log.Info("first");
    }
    Log log;
    log.SetEchoToStderr(false);
    ASSERT_TRUE(log.SetFile(file));
    log.Warning("second");

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] first\n[warning] second\n");
}

TEST(LogTest, AFileThatCannotBeOpenedIsRefused) {
    engine_test::ScratchDir dir;
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);

    EXPECT_FALSE(log.SetFile(dir.path()));  // a folder
    // A refused file must not disturb capture, which works without one.
    log.Info("still captured");
    EXPECT_TRUE(log.Contains("still captured"));
}

TEST(LogTest, WorldCapturesItsOwnLog) {
    World world(QuietWorldOptions());
    World other(QuietWorldOptions());

    world.log().Warning("only here");

    // Capture is never switched on here, so it has to come from QuietWorldOptions.
    EXPECT_TRUE(world.log().Contains("only here"));
    EXPECT_FALSE(other.log().Contains("only here"));
}

}  // namespace
}  // namespace calcora
