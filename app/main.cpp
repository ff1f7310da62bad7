#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/frame_stats.h"
#include "app/game_world.h"
#include "app/headless_match.h"
#include "app/headless_runner.h"
#include "app/match_driver.h"
#include "app/round_choice.h"
#include "app/window_link.h"
#include "bot/autoplay_bot.h"
#include "bot/hub_walker.h"
#include "bot/tap_list.h"
#include "flow/scene_names.h"
#include "menus/game_clips.h"
#include "platform/random.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The GL driver takes and frees blocks of 64 KiB and more every frame: they stay in the
    // heap, where a threshold of 64 KiB mapped and unmapped each of them every frame. Blocks of
    // a megabyte and more (frame buffers, sound being synthesized, large texts) are still mapped
    // on their own and go back to the system when freed; the allocator's own threshold would
    // rise to the largest block freed and leave their holes in the heap.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    CLI::App app{"Calcora: a 3D math-puzzle game"};
    calcora::HeadlessOptions headless;
    headless.executable = argv[0];
    calcora::DesktopOptions desktop;
    bool runHeadless = false;
    std::string dataDir, screenshot, mode = "story", difficulty = "easy";
    int stage = 1;
    app.add_flag("--headless", runHeadless, "Run without a window, at a fixed 1/60 s per frame");
    app.add_option("--scene", headless.scene, "Start in this scene instead of the hub");
    CLI::Option* modeOption =
        app.add_option("--mode", mode, "Start this round at once: story, arena or time-attack");
    CLI::Option* difficultyOption = app.add_option(
        "--difficulty", difficulty, "easy, medium or hard (the chapter in story mode)");
    CLI::Option* stageOption =
        app.add_option("--stage", stage, "Stage of the chapter, 1 to 8")->check(CLI::Range(1, 8));
    CLI::Option* framesOption =
        app.add_option("--frames", headless.frames,
                       "Frames to run at 1/60 s each, then stop (headless: 600 if not given; "
                       "the window: until the game quits)")
            ->check(CLI::NonNegativeNumber);
    std::optional<uint64_t> seed;
    app.add_option("--seed", seed, "Seed of the random source (not given: a new one each launch)");
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", dataDir, "Folder for preferences, save files and the log");
    app.add_flag("--dev", headless.developerKeys, "Turn on the developer keys");
    app.add_flag("--autoplay", headless.autoplay,
                 "Let the bot play: from the hub into a round and back, or the round asked for");
    app.add_option(
           "--taps", headless.taps,
           "Controls to tap in turn by name, each once on screen (e.g. PlayButton,StoryCardPlay); "
           "NAME=TEXT types TEXT into the field NAME")
        ->delimiter(',');
    app.add_option("--wrong-rate", headless.wrongRate, "Share of the bot's answers made wrong")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--think", headless.thinkSeconds,
                   "Seconds the bot of a round or match takes over each question (default 2)")
        ->check(CLI::Range(0.0f, 600.0f));
    app.add_option("--screenshot", screenshot, "Write frame N (--frames) as a PNG and exit");
    std::string frameStatsFile;
    app.add_option("--frame-stats", frameStatsFile,
                   "Write each frame's time to this file as the game ends");
    bool replay = false;
    app.add_flag("--replay", replay,
                 "With --autoplay and a round asked for: play it again each time it ends (a "
                 "long run of the window, for measuring memory)");
    app.add_flag("--fullscreen", desktop.fullscreen, "Start in full screen (F11 switches)");
    std::string window;
    app.add_option("--window", window, "Size of the window, WIDTHxHEIGHT (default 1280x720)");
    bool hostMatch = false;
    std::optional<calcora::MatchChoice> windowMatch;  // a bot match played in the window
    std::string joinText, bindAddress = "0.0.0.0";
    int port = 0;
    app.add_flag("--host", hostMatch, "Host a match, bot against bot (with --headless --autoplay)");
    CLI::Option* joinOption =
        app.add_option("--join", joinText, "Join the match hosted at ADDRESS[:PORT]");
    app.add_option("--port", port, "The match's port (not given: network_port of the settings)")
        ->check(CLI::Range(1, 65535));
    app.add_option("--bind", bindAddress, "The address a host listens on (default: every one)");
    CLI11_PARSE(app, argc, argv);
#if defined(__GLIBC__)
    // One arena keeps the window's sound and rasterizer threads' blocks in the same heap instead
    // of one each. A headless run keeps one per thread: its start-up threads would otherwise
    // wait on each other's every allocation.
    if (!runHeadless) mallopt(M_ARENA_MAX, 1);
#endif
    if (!window.empty()) {
        int width = 0, height = 0;
        char end = 0;
        if (std::sscanf(window.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 1 ||
            height < 1) {
            std::cerr << "calcora: --window takes WIDTHxHEIGHT, e.g. 800x600\n";
            return 2;
        }
        desktop.width = width;
        desktop.height = height;
        headless.screen = {width, height};
    }
    // An empty folder name would quietly mean the home folder's, and a NaN passes every range.
    if (dataDirOption->count() > 0 && dataDir.empty()) {
        std::cerr << "calcora: --data-dir needs a folder name\n";
        return 2;
    }
    if (!std::isfinite(headless.wrongRate) || !std::isfinite(headless.thinkSeconds)) {
        std::cerr << "calcora: --wrong-rate takes a number from 0 to 1, --think a number of "
                     "seconds\n";
        return 2;
    }
    headless.dataDir = dataDir;
    // A fixed seed replays a round exactly (tests, the bot); a player gets new questions and
    // boards every launch.
    headless.seed = seed ? *seed : calcora::Random::FreshSeed();

    const auto modeValue = calcora::ParseMode(mode);
    const auto difficultyValue = calcora::ParseDifficulty(difficulty);
    if (!modeValue || !difficultyValue) {
        std::cerr << "calcora: --mode takes story, arena or time-attack; --difficulty takes easy, "
                     "medium or hard\n";
        return 2;
    }
    headless.round = {*modeValue, *difficultyValue, stage};
    // The game starts at the hub; naming a round starts that round at once.
    const bool roundAsked =
        modeOption->count() + difficultyOption->count() + stageOption->count() > 0;
    if (headless.scene.empty() && !roundAsked) headless.scene = calcora::kHubScene.name;

    if (hostMatch || joinOption->count() > 0) {
        std::optional<calcora::MatchChoice> match =
            hostMatch ? calcora::MatchChoice{} : calcora::ParseJoin(joinText);
        if (!match || (hostMatch && joinOption->count() > 0)) {
            std::cerr << "calcora: --host or --join ADDRESS[:PORT], not both\n";
            return 2;
        }
        if (!headless.autoplay) {
            std::cerr << "calcora: --host and --join play a bot match with --autoplay; the "
                         "arena's match buttons host and join for a player\n";
            return 2;
        }
        match->host = hostMatch;
        match->bindAddress = bindAddress;
        if (port != 0) match->port = static_cast<uint16_t>(port);
        if (runHeadless) return calcora::RunHeadlessMatch(headless, *match);
        windowMatch = match;
        headless.scene = calcora::kEmptyScene.name;
    }
    headless.frameStats = frameStatsFile;
    if (runHeadless) return calcora::RunHeadless(headless);

    const calcora::WindowPreload windowPreload;
    calcora::GameWorld game = calcora::MakeGameWorld({headless.seed,
                                                      headless.dataDir,
                                                      {},
                                                      headless.executable,
                                                      headless.developerKeys,
                                                      false,
                                                      [] { return calcora::MakeWindowDevice(); }});
    if (!game.world) {
        std::cerr << "calcora: " << game.error << "\n";
        // With no terminal to read, the player still learns why nothing opened; without a
        // display this does nothing.
        calcora::ShowWindowError(game.error);
        return calcora::kExitFolderInUse;
    }
    calcora::World* world = game.world.get();
    calcora::RegisterGameClips(*world);
    const std::string scene = calcora::StartScene(*world, headless);
    if (scene.empty()) return 2;
    desktop.screenshot = screenshot;
    if (!screenshot.empty()) {
        desktop.frames = std::max(1L, headless.frames);
    } else if (framesOption->count() > 0) {
        desktop.frames = headless.frames;
    }
    const calcora::AutoplayBot::Options botOptions{.seed = headless.seed,
                                                   .wrongRate = headless.wrongRate,
                                                   .thinkSeconds = headless.thinkSeconds};
    auto bot = std::make_unique<calcora::AutoplayBot>(botOptions);
    // Frames the end screen of a round is shown before --replay starts it again.
    constexpr int kReplayPause = 120;
    int endShown = 0;
    calcora::HubWalker::Options walk;
    walk.seed = headless.seed;
    walk.wrongRate = headless.wrongRate;
    calcora::HubWalker walker(walk);
    calcora::TapList taps(headless.taps);
    const bool fromHub = scene == calcora::kHubScene.name;
    std::optional<calcora::MatchDriver> driver;
    if (windowMatch) {
        driver.emplace(*windowMatch, botOptions);
        driver->print = [](const std::string& line) { std::cout << line << std::endl; };
        std::string error;
        if (!driver->Start(*world, error)) {
            std::cerr << "calcora: cannot " << (windowMatch->host ? "host" : "join") << ": "
                      << error << "\n";
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    long matchFrames = 0;
    constexpr auto kMatchFrame = std::chrono::microseconds(16667);
    desktop.beforeFrame = [&](calcora::World& w) {
        if (driver) {
            // Both windows of a bot match keep to real time, frame by frame, so that their
            // pictures of one frame show one moment even when they record fixed frames.
            std::this_thread::sleep_until(started + ++matchFrames * kMatchFrame);
            driver->Step(
                w,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            if (driver->done() || !driver->failure().empty()) w.RequestQuit();
            return;
        }
        if (!headless.autoplay) {
            taps.Step(w);
            return;
        }
        if (fromHub) {
            walker.Step(w);
        } else if (replay && bot->finished() && ++endShown > kReplayPause) {
            endShown = 0;
            bot = std::make_unique<calcora::AutoplayBot>(botOptions);
            w.scenes().LoadScene(calcora::PrepareRound(w.prefs(), headless.round));
        } else {
            bot->Step(w);
        }
    };
    calcora::FrameStats frameStats;
    if (!frameStatsFile.empty()) {
        desktop.afterFrame = [&](calcora::World& w, double ms) { frameStats.Record(w, ms); };
    }
    const int exitCode = calcora::RunDesktopWindow(*world, desktop);
    if (!frameStatsFile.empty() && !frameStats.Write(frameStatsFile)) {
        std::cerr << "calcora: cannot write " << frameStatsFile << "\n";
        return exitCode == 0 ? 1 : exitCode;
    }
    return exitCode;
}
