#include "app/headless_runner.h"

#include <chrono>
#include <functional>
#include <iostream>

#include "app/frame_stats.h"
#include "app/game_world.h"
#include "bot/autoplay_bot.h"
#include "bot/hub_walker.h"
#include "bot/tap_list.h"
#include "flow/scene_names.h"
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

namespace {

// One frame at the fixed step, its time recorded when the run keeps frame stats.
class Frames {
  public:
    explicit Frames(const HeadlessOptions& options) : file_(options.frameStats) {}

    void Tick(World& world, const std::function<void()>& before = {}) {
        const auto start = std::chrono::steady_clock::now();
        if (before) before();
        world.Tick(1.0f / 60.0f);
        if (file_.empty()) return;
        stats_.Record(world, std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    }
    // False, with a message, when the stats were asked for and cannot be written.
    bool Write() const {
        if (file_.empty() || stats_.Write(file_)) return true;
        std::cerr << "calcora: cannot write " << file_.string() << "\n";
        return false;
    }

  private:
    std::filesystem::path file_;
    FrameStats stats_;
};

// From the hub into a round, through it and back: the outcome is printed when the round ends,
// and the run stops once the hub is there again (or the way back is given up).
int WalkThroughHub(World& world, const HeadlessOptions& options,
                   const std::function<void(const std::string&, bool)>& printAnswer, long limit,
                   Frames& frames) {
    HubWalker::Options walk;
    walk.seed = options.seed;
    walk.wrongRate = options.wrongRate;
    HubWalker walker(walk);
    walker.onAnswer = printAnswer;
    bool printed = false;
    for (long i = 0; i < limit && !world.quitRequested(); ++i) {
        if (walker.backInHub() || walker.givenUp()) break;
        frames.Tick(world, [&] { walker.Step(world); });
        if (walker.outcome() && !printed) {
            std::cout << "outcome: " << *walker.outcome() << std::endl;
            printed = true;
        }
    }
    world.Quit();
    if (!printed) {
        std::cerr << "calcora: the round did not end\n";
        return 1;
    }
    if (!walker.backInHub()) std::cerr << "calcora: MENU did not lead back to the hub\n";
    return frames.Write() ? 0 : 1;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    // Nothing plays sound here: the World still counts every clip played, by name.
    GameWorld game = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys, false, {}});
    if (!game.world) {
        std::cerr << "calcora: " << game.error << "\n";
        return kExitFolderInUse;
    }
    World* world = game.world.get();
    world->screen() = options.screen;
    if (StartScene(*world, options).empty()) return 2;
    Frames frames(options);
    // One extra frame activates the scene; the frames asked for then run in it.
    frames.Tick(*world);
    if (!options.autoplay) {
        TapList taps(options.taps);
        for (long i = 0; i < options.frames && !world->quitRequested(); ++i)
            frames.Tick(*world, [&] { taps.Step(*world); });
        world->Quit();
        return frames.Write() ? 0 : 1;
    }
    const auto printAnswer = [](const std::string& answer, bool right) {
        std::cout << "answer: " << answer << (right ? " right" : " wrong") << std::endl;
    };
    // A round lasts minutes of game time; give the bot up to half an hour of it.
    constexpr long kLimit = 60L * 60 * 30;
    if (options.scene == kHubScene.name)
        return WalkThroughHub(*world, options, printAnswer, kLimit, frames);
    AutoplayBot bot({.seed = options.seed,
                     .wrongRate = options.wrongRate,
                     .thinkSeconds = options.thinkSeconds});
    bot.onAnswer = printAnswer;
    for (long i = 0; i < kLimit && !bot.finished() && !world->quitRequested(); ++i)
        frames.Tick(*world, [&] { bot.Step(*world); });
    world->Quit();
    if (!bot.finished()) {
        std::cerr << "calcora: the round did not end\n";
        return 1;
    }
    std::cout << "outcome: " << *bot.outcome() << std::endl;
    return frames.Write() ? 0 : 1;
}

}  // namespace calcora
