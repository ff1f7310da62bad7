/*
 * Builds a world without a window, starts the chosen round in it and runs two frames, so that
 * commands can inspect the board. The caller owns the world, and null means the round did not
 * start or has no GridManager.
 */
#include "app/tool/round_board.h"

#include <iostream>

#include "app/headless_runner.h"
#include "board/grid_manager.h"
#include "platform/data_folder.h"
#include "scenes/scene_registry.h"

namespace calcora::tool {

std::unique_ptr<World> BuildRoundBoard(const RoundChoice& choice, uint64_t seed) {
    WorldOptions options;
    options.seed = seed;
    options.logToStderr = false;
    options.assetsDir = FindAssetsDir("/proc/self/exe");
    auto world = std::make_unique<World>(std::move(options));
    // The scenes have to be registered before StartScene can start one by name.
    RegisterAllScenes(*world);
    HeadlessOptions start;
    start.round = choice;
    // The seed goes to the start options as well as to the world's own.
    start.seed = seed;
    if (StartScene(*world, start).empty()) return nullptr;
    // As the headless runner: the loading frame activates the scene, the next is its first.
    constexpr float kFrame = 1.0f / 60.0f;
    world->Tick(kFrame);
    world->Tick(kFrame);
    if (!GridManager::instance(*world)) {
        std::cerr << "error: the round scene built no board\n";
        return nullptr;
    }
    return world;
}

}  // namespace calcora::tool
