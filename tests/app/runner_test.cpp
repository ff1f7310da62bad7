// The headless runner as a player's shell sees it: exit codes, the data folder, the log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means that the command did not end by a normal exit.
struct RunResult {
    int exitCode;
    std::string stderrText;
};

// Waits for the game to end and then reads its stderr back from a file. The data folder must exist
// beforehand, because the shell opens stderr.txt inside it before the game starts. The path is
// quoted, while args reach the shell as they are, so a caller has to quote its own paths.
RunResult RunCalcora(const std::string& args, const fs::path& dataDir) {
    const fs::path err = dataDir / "stderr.txt";
    const std::string command = std::string(CALCORA_BIN_DIR) + "/calcora " + args +
                                " --data-dir '" + dataDir.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class RunnerTest : public ::testing::Test {
  protected:
    // The test's name keeps tests out of each other's folders. The seed can be the same in two
    // runs, so whatever an interrupted run left under this name is cleared first.
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("calcora-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(RunnerTest, UnknownSceneIsAClearErrorWithExitCodeTwo) {
    const RunResult run = RunCalcora("--headless --scene NoSuchScene --frames 1", dir_);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("NoSuchScene"), std::string::npos);
}

TEST_F(RunnerTest, RunsTheFramesAndLeavesStoreAndLogInTheDataFolder) {
    const RunResult run = RunCalcora("--headless --scene Empty --frames 30 --seed 7", dir_);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir_ / "calcora.log"));
}

// The questions a stage drew, in the order the log lists them.
std::string DrawnQuestions(const std::string& log) {
    std::string questions;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Whole lines are kept, so two results are equal only if the same questions came in the
        // same order with the same text.
        if (line.find("QNS: ") != std::string::npos) questions += line + "\n";
    }
    return questions;
}

TEST_F(RunnerTest, EachLaunchDrawsNewQuestionsAndAGivenSeedRepeatsThem) {
    // Each launch plays in a folder of its own. Progress saved by one therefore cannot change what
    // the next one draws, and the seed is the only difference between them.
    const auto questionsOf = [&](const std::string& seed, const std::string& folder) {
        fs::create_directories(dir_ / folder);
        const RunResult run = RunCalcora("--headless --autoplay --stage 1 " + seed, dir_ / folder);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        return DrawnQuestions(run.stderrText);
    };
    const std::string seeded = questionsOf("--seed 5", "seeded");
    // Without this, two logs that list no questions at all would count as a faithful repeat.
    ASSERT_FALSE(seeded.empty());
    EXPECT_EQ(questionsOf("--seed 5", "seeded-again"), seeded);
    // Six questions drawn from the whole stage's pool: two launches agree only by a fault.
    const std::string first = questionsOf("", "first");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(questionsOf("", "second"), first);
}

TEST_F(RunnerTest, RejectsANegativeFrameCount) {
    const RunResult run = RunCalcora("--headless --scene Empty --frames -3", dir_);
    EXPECT_NE(run.exitCode, 0);
}

TEST_F(RunnerTest, TakesTheWindowSizeAsWidthByHeight) {
    EXPECT_EQ(RunCalcora("--headless --scene Empty --frames 2 --window 720x1280", dir_).exitCode,
              0);
    // In turn: no height, a width of zero, a third part, no number at all, and a negative height.
    // Each must be refused with a message that names the option.
    for (const char* size : {"800", "0x600", "800x600x2", "wide", "800x-1"}) {
        SCOPED_TRACE(size);
        const RunResult run =
            RunCalcora(std::string("--headless --scene Empty --frames 2 --window ") + size, dir_);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.stderrText.find("--window"), std::string::npos);
    }
}

}  // namespace

namespace {

// The lines after the header of a frame-stats file, each split at its tabs.
std::vector<std::vector<std::string>> StatsRows(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // Drops the header. For an empty or missing file this read fails and so does the loop's first
    // one, so the result has no rows.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The scene's activation frame and the frames asked for, each with its time and scene; a file
// that cannot be written fails the run.
TEST_F(RunnerTest, WritesEveryFrameItRanToTheFrameStats) {
    const fs::path stats = dir_ / "frames.tsv";
    const RunResult run = RunCalcora(
        "--headless --mode story --frames 12 --seed 2 --frame-stats '" + stats.string() + "'",
        dir_);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto rows = StatsRows(stats);
    // The 12 frames asked for and the one activation frame make 13 rows.
    ASSERT_EQ(rows.size(), 13u);
    for (const auto& row : rows) {
        // Asserted before the fields are indexed. The time must be above zero, and a field that is
        // no number makes std::stod throw, which also fails the test.
        ASSERT_EQ(row.size(), 3u);
        EXPECT_GT(std::stod(row[0]), 0.0);
        EXPECT_EQ(row[1], "GameScene");
    }

    // The folder "no" was never made, so the file cannot be opened. The options themselves are
    // well formed, hence exit code 1 and not the 2 of a bad command line.
    const RunResult unwritable = RunCalcora("--headless --scene Empty --frames 2 --frame-stats '" +
                                                (dir_ / "no/such.tsv").string() + "'",
                                            dir_);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.stderrText.find("no/such.tsv"), std::string::npos);
}

}  // namespace
