// The shipped client's own frame times (--frame-stats), which scripts/measure.sh reads: one line
// a frame drawn, with the scene and whether the hub's camera was gliding.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace calcora {
namespace {

using test_support::ScratchDir;

struct Row {
    double milliseconds;
    std::string scene, camera;
};

TEST(FrameStats, TheWindowWritesEveryFrameWithItsSceneAndTheGlide) {
    ScratchDir dir;
    const auto stats = dir.path() / "frames.tsv";
    const auto err = dir.path() / "stderr.txt";
    // The play button starts a glide from home to the game modes once the opening is over.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
        std::string(CALCORA_BIN_DIR) + "/calcora' --seed 1 --taps PlayButton --frames 150 " +
        "--frame-stats '" + stats.string() + "' --data-dir '" + (dir.path() / "data").string() +
        "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream errText;
    errText << std::ifstream(err).rdbuf();
    if (errText.str().find("cannot open a window") != std::string::npos ||
        errText.str().find("no OpenGL ES 3.0 context") != std::string::npos)
        GTEST_SKIP() << errText.str();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errText.str();

    std::ifstream in(stats);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "ms\tscene\tcamera");
    std::vector<Row> rows;
    for (Row row; in >> row.milliseconds >> row.scene >> row.camera;) rows.push_back(row);
    ASSERT_EQ(rows.size(), 150u);
    int glides = 0;
    for (const Row& row : rows) {
        EXPECT_GT(row.milliseconds, 0.0);
        EXPECT_EQ(row.scene, "NewUi");
        EXPECT_TRUE(row.camera == "glide" || row.camera == "still") << row.camera;
        glides += row.camera == "glide";
    }
    // The last frames are still gliding or have arrived; the first ones stand at home.
    EXPECT_EQ(rows.front().camera, "still");
    EXPECT_GT(glides, 10);
}

}  // namespace
}  // namespace calcora
