// The learning records: what recording one checked answer costs the round's main thread (it
// should stay within 50 us), and what the round's end pays to commit a stage's answers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/world.h"
#include "progress/learning/answer_log.h"
#include "questions/question_manager.h"
#include "tests/support/round_world.h"

namespace calcora {
namespace {

void RecordAnswer(benchmark::State& state) {
    // A story stage on show, as the answer check finds it.
    round_test::RoundWorld round({.captureLog = false});
    round.Enter({.mode = 1, .difficulty = 1, .stage = 3});
    round.Frame();
    World& world = *round.world;
    AnswerBook& book = AnswerLog::Book(world);
    int n = 0;
    for (auto _ : state) {
        AnswerLog::Answered(world, "12", (++n % 3) != 0);
        // A round holds tens of answers, not millions: empty the queue now and then.
        if (book.pendingCount() >= 4096) {
            state.PauseTiming();
            book.Commit();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(RecordAnswer)->Unit(benchmark::kMicrosecond);

// The round's end: a stage's twelve answers written to the file in the data folder.
void CommitStage(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("calcora-learning-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        Log log;
        log.SetEchoToStderr(false);
        AnswerBook book(dir / AnswerLog::kFileName, log, 20000);
        AnswerRecord record;
        record.day = 20000;
        record.given = "12";
        record.skills = SkillBit(Skill::Addition);
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < 12; ++i) book.Add(record);
            state.ResumeTiming();
            book.Commit();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(CommitStage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calcora
