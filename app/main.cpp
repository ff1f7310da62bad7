#include <CLI/CLI.hpp>
#include <iostream>

#include "app/headless_runner.h"

int main(int argc, char** argv) {
    CLI::App app{"Calcora: a 3D math-puzzle game"};
    calcora::HeadlessOptions headless;
    headless.scene = "Empty";
    headless.executable = argv[0];
    bool runHeadless = false;
    std::string dataDir;
    app.add_flag("--headless", runHeadless, "Run without a window, at a fixed 1/60 s per frame");
    app.add_option("--scene", headless.scene, "Scene to start in");
    app.add_option("--frames", headless.frames, "Frames to run (headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", headless.seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for preferences, save files and the log");
    app.add_flag("--dev", headless.developerKeys, "Turn on the developer keys");
    CLI11_PARSE(app, argc, argv);
    headless.dataDir = dataDir;

    // Until the desktop client exists, the game runs through the headless runner.
    (void)runHeadless;
    return calcora::RunHeadless(headless);
}
