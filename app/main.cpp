#include <CLI/CLI.hpp>
#include <iostream>

#include "app/game_world.h"
#include "app/headless_runner.h"
#include "platform/render/desktop.h"

int main(int argc, char** argv) {
    CLI::App app{"Calcora: a 3D math-puzzle game"};
    calcora::HeadlessOptions headless;
    headless.scene = "Empty";
    headless.executable = argv[0];
    calcora::DesktopOptions desktop;
    bool runHeadless = false;
    std::string dataDir;
    std::string screenshot;
    app.add_flag("--headless", runHeadless, "Run without a window, at a fixed 1/60 s per frame");
    app.add_option("--scene", headless.scene, "Scene to start in");
    app.add_option("--frames", headless.frames, "Frames to run (headless, or before a screenshot)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", headless.seed, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Folder for preferences, save files and the log");
    app.add_flag("--dev", headless.developerKeys, "Turn on the developer keys");
    app.add_option("--screenshot", screenshot, "Write frame N (--frames) as a PNG and exit");
    app.add_flag("--fullscreen", desktop.fullscreen, "Start in full screen (F11 switches)");
    CLI11_PARSE(app, argc, argv);
    headless.dataDir = dataDir;

    if (runHeadless) return calcora::RunHeadless(headless);

    auto world = calcora::MakeGameWorld(
        {headless.seed, headless.dataDir, {}, headless.executable, headless.developerKeys});
    if (!world->scenes().Has(headless.scene)) {
        std::cerr << "calcora: unknown scene \"" << headless.scene << "\"\n";
        return 2;
    }
    world->scenes().LoadScene(headless.scene);
    desktop.screenshot = screenshot;
    desktop.frames = screenshot.empty() ? 0 : std::max(1L, headless.frames);
    return calcora::RunDesktop(*world, desktop);
}
