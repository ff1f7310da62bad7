// One story stage played by the bot through the real scene at a fixed 1/60 s per frame, from
// the scene load to the outcome screen: the whole round's cost per stage in wall time.
#include <benchmark/benchmark.h>

#include "bot/autoplay_bot.h"
#include "progress/progress_keepers.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

void PlayStoryStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    long frames = 0;
    for (auto _ : state) {
        round_test::RoundWorld round({.seed = seed, .captureLog = false});
        World& world = *round.world;
        CreateProgressKeepers(world);
        round.Enter({.mode = static_cast<int>(RoundMode::Story), .difficulty = 0, .stage = stage});
        AutoplayBot bot({.seed = seed});
        for (long i = 0; i < 60L * 60 * 30 && !bot.finished(); ++i, ++frames) {
            bot.Step(world);
            world.Tick(1.0f / 60.0f);
        }
        if (!bot.finished() || bot.outcome()->rfind("stage-clear", 0) != 0) {
            state.SkipWithError("the bot did not clear the stage");
            break;
        }
        ++seed;
    }
    state.counters["frames_per_stage"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlayStoryStage)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calcora
