// Frame time of a story round ("GameScene") as the desktop client draws it while the bot plays
// it: the World's tick with the renderer attached (logic, then the draw) and glFinish, so the
// GPU's share counts even on a software rasterizer. Timing starts once the story's talk is over
// and the first answer is picked up, and covers the play after it: walks, the camera following,
// flashes, the answer particles. Each frame is timed by hand; median and 99th percentile are
// counters. The hub ("NewUi") is timed the same way once its opening is over, standing at home
// and gliding between sections, and so is the way from a tap on a story stage's button to the
// round playing.
//
// Runs in an offscreen SDL window (SDL_VIDEODRIVER=offscreen unless the caller sets another
// driver) with the OpenGL ES 3.0 context the desktop client asks for. For the software-renderer
// goal run it as scripts/measure.sh does: two cores, LP_NUM_THREADS=2, LIBGL_ALWAYS_SOFTWARE=1.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "flow/game_manager.h"
#include "flow/scene_names.h"
#include "menus/game_clips.h"
#include "menus/moving_camera.h"
#include "menus/start_up.h"
#include "platform/render/gl.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/rect_transform.h"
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

// Times each of the benchmark's frames by hand, `beforeFrame` (a player's part) included;
// `finish` waits for the rasterizer.
void TimeFrames(benchmark::State& state, World& world, const std::function<void()>& beforeFrame,
                bool finish) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        beforeFrame();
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
    TimeFrames(
        state, *world, [&] { bot.Step(*world); }, true);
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
    TimeFrames(
        state, *world, [&] { bot.Step(*world); }, false);
}
BENCHMARK(BM_RenderGameSceneTickOnly)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The hub after its opening, as the client starts it with --scene NewUi.
std::unique_ptr<World> Hub() {
    round_test::RoundWorld round({.captureLog = false});
    round.Load(kHubScene.name);
    std::unique_ptr<World> world = std::move(round.world);
    RegisterGameClips(*world);
    world->screen().width = kWidth;
    world->screen().height = kHeight;
    for (int i = 0; i < 600; ++i) {
        const StartUp* opening = world->FindObjectOfType<StartUp>();
        if (!opening || opening->StartUpDone) break;
        world->Tick(kFrame);
    }
    return world;
}

// A window and a renderer drawing `world`; false (the benchmark skipped) when either fails.
struct Drawn {
    // Plain, as the client opens its window on a software rasterizer.
    explicit Drawn(benchmark::State& state, World& world) : window(0), target(world) {
        if (!window.error().empty()) {
            state.SkipWithError(window.error().c_str());
            return;
        }
        renderer = std::make_unique<GlRenderer>();
        if (!renderer->ok()) {
            state.SkipWithError(renderer->error().c_str());
            return;
        }
        renderer->SetViewport(kWidth, kHeight);
        world.SetRenderer(renderer.get());
        ok = true;
    }
    ~Drawn() { target.SetRenderer(nullptr); }
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn&) = delete;

    GlWindow window;
    World& target;
    std::unique_ptr<GlRenderer> renderer;
    bool ok = false;
};

// Arg 0: the hub standing at home; arg 1: the camera gliding from section to section, a new
// glide begun as soon as one ends.
void BM_RenderHubFrame(benchmark::State& state) {
    auto world = Hub();
    Drawn drawn(state, *world);
    if (!drawn.ok) return;
    MovingCamera* rig = MovingCamera::instance(*world);
    const bool glide = state.range(0) == 1;
    int framesSinceGlide = 0;
    const int glideFrames = static_cast<int>(MovingCamera::kSectionGlide / kFrame) + 2;
    bool atModes = false;
    auto beforeFrame = [&] {
        if (!glide || ++framesSinceGlide < glideFrames) return;
        framesSinceGlide = 0;
        atModes = !atModes;
        atModes ? rig->MoveCameraToGamemode() : rig->MoveCameraToMain();
    };
    for (int i = 0; i < 30; ++i) world->Tick(kFrame);  // meshes and text made before timing
    glFinish();
    TimeFrames(state, *world, beforeFrame, true);
}
BENCHMARK(BM_RenderHubFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// From a tap on the first story stage's button to the first drawn frame of the round playing:
// the loading bar's frames, the round scene's build and its first frame. Frames take the time
// they really took, as the client's loop gives them, so the bar fills as it would on screen.
void BM_RenderHubTapToRound(benchmark::State& state) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        auto world = Hub();
        Drawn drawn(state, *world);
        if (!drawn.ok) return;
        MovingCamera::instance(*world)->MoveCameraToStory();
        for (int i = 0; i < 120; ++i) world->Tick(kFrame);
        GameObject* stage = world->Find("EasyStage1");
        if (!stage) {
            state.SkipWithError("no story stage button");
            return;
        }
        // The stage leads to the choice of the player; its PLAY starts the round.
        world->input().Tap(stage->GetComponent<RectTransform>()->ScreenRect().center());
        for (int i = 0; i < 120; ++i) world->Tick(kFrame);
        GameObject* play = world->Find("PreGamePlay");
        if (!play || !play->activeInHierarchy()) {
            state.SkipWithError("no pre-game PLAY button");
            return;
        }
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        world->input().Tap(play->GetComponent<RectTransform>()->ScreenRect().center());
        bool playing = false;
        for (int frame = 0; frame < 600 && !playing; ++frame) {
            const auto now = std::chrono::steady_clock::now();
            const std::chrono::duration<float> dt = now - last;
            last = now;
            world->Tick(frame == 0 ? kFrame : std::min(dt.count(), 0.1f));
            glFinish();
            const GameManager* game = GameManager::instance(*world);
            playing = game && game->gamestate == eGameState::playing;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!playing) {
            state.SkipWithError("the round did not start");
            return;
        }
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
}
BENCHMARK(BM_RenderHubTapToRound)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calcora
