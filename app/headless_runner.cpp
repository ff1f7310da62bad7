#include "app/headless_runner.h"

#include <iostream>

#include "app/game_world.h"

namespace calcora {

int RunHeadless(const HeadlessOptions& options) {
    auto world = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys});
    if (!world->scenes().Has(options.scene)) {
        std::cerr << "calcora: unknown scene \"" << options.scene << "\"\n";
        return 2;
    }
    world->scenes().LoadScene(options.scene);
    constexpr float kFrame = 1.0f / 60.0f;
    // One extra frame activates the scene; the frames asked for then run in it.
    world->Tick(kFrame);
    for (long i = 0; i < options.frames && !world->quitRequested(); ++i) world->Tick(kFrame);
    world->Quit();
    return 0;
}

}  // namespace calcora
