/*
 * Plays one bot match from the terminal: a World is built without sound, an empty scene is made
 * active and the driver started on it. Each pass then steps the driver before ticking the World.
 * Game time moves in fixed steps while the driver is given real seconds.
 */
#include "app/headless_match.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/game_world.h"
#include "app/headless_runner.h"
#include "flow/scene_names.h"
#include "platform/net/net_address.h"
#include "progress/progress_keepers.h"

namespace calcora {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Real time per frame: a three-minute round in about 22 seconds, slow enough that a busy
// machine keeps both devices' rounds close together.
constexpr auto kPace = std::chrono::microseconds(2000);

}  // namespace

// A port of 0 in the result makes MatchDriver::Start use the network_port setting.
std::optional<MatchChoice> ParseJoin(const std::string& text) {
    const std::optional<NetAddress> address = ParseAddress(text, 0);
    if (!address) return std::nullopt;
    MatchChoice choice;
    choice.joinAddress = address->host;
    choice.port = address->port;
    return choice;
}

int RunHeadlessMatch(const HeadlessOptions& options, const MatchChoice& match) {
    GameWorld game = MakeGameWorld(
        {options.seed, options.dataDir, {}, options.executable, options.developerKeys, false, {}});
    if (!game.world) {
        std::cerr << "calcora: " << game.error << "\n";
        return kExitFolderInUse;
    }
    World& world = *game.world;
    CreateProgressKeepers(world);
    world.scenes().LoadScene(kEmptyScene.name);
    // LoadScene only asks for the scene; this tick activates it before the driver starts.
    world.Tick(kFrame);

    MatchDriver driver(match, {.seed = options.seed,
                               .wrongRate = options.wrongRate,
                               .thinkSeconds = options.thinkSeconds});
    driver.print = [](const std::string& line) { std::cout << line << std::endl; };
    std::string error;
    if (!driver.Start(world, error)) {
        std::cerr << "calcora: cannot " << (match.host ? "host" : "join") << ": " << error << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // Half an hour of game time, 108000 frames, which at 2 ms each takes at least 216 real
    // seconds.
    constexpr long kLimit = 60L * 60 * 30;
    for (long frame = 0; frame < kLimit && !driver.done() && !world.quitRequested(); ++frame) {
        // Due times count from the start, frame 500 at one second, so the frames after a late one
        // catch up and delays do not add up.
        std::this_thread::sleep_until(start + frame * kPace);
        driver.Step(
            world, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!driver.failure().empty()) {
            std::cerr << "calcora: " << driver.failure() << "\n";
            world.Quit();
            return 4;
        }
        world.Tick(kFrame);
    }
    world.Quit();
    // Still not done here means the frame limit ran out or something asked the World to quit.
    if (!driver.done()) {
        std::cerr << "calcora: the round did not end\n";
        return 1;
    }
    return 0;
}

}  // namespace calcora
