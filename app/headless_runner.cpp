#include "app/headless_runner.h"

#include <iostream>

#include "app/game_world.h"

namespace calcora {

std::string StartScene(World& world, const HeadlessOptions& options) {
    std::string scene = options.scene;
    if (scene.empty()) scene = PrepareRound(world.prefs(), options.round);
    if (!world.scenes().Has(scene)) {
        std::cerr << "calcora: unknown scene \"" << scene << "\"\n";
        return {};
    }
    world.scenes().LoadScene(scene);
    return scene;
}

int RunHeadless(const HeadlessOptions& options) {
    auto world = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys});
    if (StartScene(*world, options).empty()) return 2;
    constexpr float kFrame = 1.0f / 60.0f;
    // One extra frame activates the scene; the frames asked for then run in it.
    world->Tick(kFrame);
    for (long i = 0; i < options.frames && !world->quitRequested(); ++i) world->Tick(kFrame);
    world->Quit();
    return 0;
}

}  // namespace calcora
