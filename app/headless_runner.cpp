#include "app/headless_runner.h"

#include <iostream>

#include "app/game_world.h"
#include "bot/autoplay_bot.h"
#include "progress/progress_keepers.h"

namespace calcora {

std::string StartScene(World& world, const HeadlessOptions& options) {
    std::string scene = options.scene;
    if (scene.empty()) scene = PrepareRound(world.prefs(), options.round);
    if (!world.scenes().Has(scene)) {
        std::cerr << "calcora: unknown scene \"" << scene << "\"\n";
        return {};
    }
    CreateProgressKeepers(world);
    world.scenes().LoadScene(scene);
    return scene;
}

int RunHeadless(const HeadlessOptions& options) {
    // Nothing plays sound here: the World still counts every clip played, by name.
    GameWorld game = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys, false, {}});
    if (!game.world) {
        std::cerr << "calcora: " << game.error << "\n";
        return kExitFolderInUse;
    }
    World* world = game.world.get();
    if (StartScene(*world, options).empty()) return 2;
    constexpr float kFrame = 1.0f / 60.0f;
    // One extra frame activates the scene; the frames asked for then run in it.
    world->Tick(kFrame);
    if (!options.autoplay) {
        for (long i = 0; i < options.frames && !world->quitRequested(); ++i) world->Tick(kFrame);
        world->Quit();
        return 0;
    }
    AutoplayBot bot({options.seed, options.wrongRate});
    bot.onAnswer = [](const std::string& answer, bool right) {
        std::cout << "answer: " << answer << (right ? " right" : " wrong") << std::endl;
    };
    // A round lasts minutes of game time; give the bot up to half an hour of it.
    constexpr long kLimit = 60L * 60 * 30;
    for (long i = 0; i < kLimit && !bot.finished() && !world->quitRequested(); ++i) {
        bot.Step(*world);
        world->Tick(kFrame);
    }
    world->Quit();
    if (!bot.finished()) {
        std::cerr << "calcora: the round did not end\n";
        return 1;
    }
    std::cout << "outcome: " << *bot.outcome() << std::endl;
    return 0;
}

}  // namespace calcora
