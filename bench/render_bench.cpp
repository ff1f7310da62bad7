// Frame time of a story round ("GameScene") as the desktop client draws it while the bot plays
// it: the World's tick with the renderer attached (logic, then the draw) and glFinish, so the
// GPU's share counts even on a software rasterizer. Timing starts once the story's talk is over
// and the first answer is picked up, and covers the play after it: walks, the camera following,
// flashes, the answer particles. Each frame is timed by hand; median and 99th percentile are
// counters.
//
// Runs in an offscreen SDL window (SDL_VIDEODRIVER=offscreen unless the caller sets another
// driver) with the OpenGL ES 3.0 context the desktop client asks for. For the software-renderer
// goal run it as scripts/measure.sh does: two cores, LP_NUM_THREADS=2, LIBGL_ALWAYS_SOFTWARE=1.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "menus/game_clips.h"
#include "platform/render/gl.h"
#include "platform/render/gl_renderer.h"
#include "platform/world.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// At most this long for the story's talk and the first answer.
constexpr int kMostWarmUpFrames = 60 * 120;

// An SDL window with a GL ES 3.0 context, as the desktop client makes it; `samples` 0 leaves
// multisampling off.
class GlWindow {
  public:
    explicit GlWindow(int samples) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ =
            SDL_CreateWindow("Calcora bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    }
    ~GlWindow() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    const std::string& error() const { return error_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

// A story round, chapter Easy, stage 1, as the client starts it from the command line.
std::unique_ptr<World> StoryRound() {
    round_test::RoundWorld round({.captureLog = false});
    round.Enter({.mode = static_cast<int>(RoundMode::Story), .difficulty = 0, .stage = 0});
    std::unique_ptr<World> world = std::move(round.world);
    RegisterGameClips(*world);
    world->screen().width = kWidth;
    world->screen().height = kHeight;
    return world;
}

// Plays until the story's talk is over and the bot has given its first answer.
bool PlayToFirstAnswer(World& world, AutoplayBot& bot) {
    int answers = 0;
    bot.onAnswer = [&](const std::string&, bool) { ++answers; };
    for (int i = 0; i < kMostWarmUpFrames && answers == 0; ++i) {
        bot.Step(world);
        world.Tick(kFrame);
    }
    bot.onAnswer = nullptr;
    return answers > 0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

// Times each of the benchmark's frames of play by hand; `finish` waits for the rasterizer.
void TimePlayedFrames(benchmark::State& state, World& world, AutoplayBot& bot, bool finish) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bot.Step(world);
        world.Tick(kFrame);
        if (finish) glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
}

// Arg: multisample count of the window (4 is what the client asks for, 0 none).
void BM_RenderGameSceneFrame(benchmark::State& state) {
    GlWindow window(static_cast<int>(state.range(0)));
    if (!window.error().empty()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    auto world = StoryRound();
    GlRenderer renderer;
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.SetViewport(kWidth, kHeight);
    world->SetRenderer(&renderer);
    AutoplayBot bot({.seed = 1});
    const bool playing = PlayToFirstAnswer(*world, bot);
    glFinish();
    if (!playing) {
        state.SkipWithError("the bot gave no answer");
        return;
    }
    TimePlayedFrames(state, *world, bot, true);
    world->SetRenderer(nullptr);
}
BENCHMARK(BM_RenderGameSceneFrame)
    ->Arg(4)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The same frames without a renderer: the game's own share of a frame.
void BM_RenderGameSceneTickOnly(benchmark::State& state) {
    auto world = StoryRound();
    AutoplayBot bot({.seed = 1});
    if (!PlayToFirstAnswer(*world, bot)) {
        state.SkipWithError("the bot gave no answer");
        return;
    }
    TimePlayedFrames(state, *world, bot, false);
}
BENCHMARK(BM_RenderGameSceneTickOnly)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calcora
