// The question side of a round in the real round scenes with the shipped question file:
// drawing a stage's questions at scene start, and the re-deal of the number cubes after an answer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/world.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

std::unique_ptr<World> PlayRound(RoundMode mode, int difficulty, int stage) {
    round_test::RoundWorld round({.captureLog = false});
    round.Play({.mode = static_cast<int>(mode), .difficulty = difficulty, .stage = stage},
               mode == RoundMode::Arena ? kArenaScene.name : kGameScene.name);
    return std::move(round.world);
}

// The sequencer's scene start: the random order, the draw from the question source and the
// first question. Story stage 8 (13 questions) per chapter.
void BM_DrawStageQuestions(benchmark::State& state) {
    auto world = PlayRound(RoundMode::Story, static_cast<int>(state.range(0)), 7);
    QuestionManager& questions = *QuestionManager::instance(*world);
    for (auto _ : state) {
        questions.Start();
        benchmark::DoNotOptimize(questions.sCurrentAns);
    }
    if (questions.RatioQNS.size() != 13) state.SkipWithError("the draw gave no questions");
}
BENCHMARK(BM_DrawStageQuestions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The arena draws 100 questions at its scene start.
void BM_DrawArenaQuestions(benchmark::State& state) {
    auto world = PlayRound(RoundMode::Arena, 2, 0);
    QuestionManager& questions = *QuestionManager::instance(*world);
    for (auto _ : state) {
        questions.Start();
        benchmark::DoNotOptimize(questions.sCurrentAns);
    }
}
BENCHMARK(BM_DrawArenaQuestions)->Unit(benchmark::kMicrosecond);

// The re-deal after a correct answer on the largest story board: the number cubes move to
// random free cells and get the answer and decoys. Frames let the replaced digit models go.
void BM_ChangeAnswer(benchmark::State& state) {
    auto world = PlayRound(RoundMode::Story, static_cast<int>(state.range(0)), 7);
    AnswerManager& answers = *AnswerManager::instance(*world);
    for (auto _ : state) {
        answers.ChangeAnswer();
        state.PauseTiming();
        world->Tick(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeAnswer)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calcora
