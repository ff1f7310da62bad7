// The learning records: what recording one checked answer costs the round's main thread (it
// should stay within 50 us), what the round's end pays to commit a stage's answers, and how long
// the hub's progress room takes to open over a year of records (within 20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow/scene_names.h"
#include "menus/progress_room.h"
#include "platform/clock.h"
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

// A year of play: 40 answers a day, every skill in turn, one in four wrong, as the book holds it
// before the 275 oldest days are folded.
std::filesystem::path YearOfAnswers(const std::filesystem::path& dir, int64_t today) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "year.db";
    std::filesystem::remove(file);
    Log log;
    log.SetEchoToStderr(false);
    AnswerBook book(file, log, today - 400);
    int n = 0;
    for (int64_t day = today - 364; day <= today; ++day) {
        for (int i = 0; i < 40; ++i, ++n) {
            AnswerRecord r;
            r.day = day;
            r.moment = day * 86400 + 60 * i;
            r.skills = SkillBit(static_cast<Skill>(n % kSkillCount));
            if (n % 5 == 0) r.skills |= SkillBit(Skill::Decimals);
            r.right = n % 4 != 0;
            r.given = "12";
            r.seconds = static_cast<float>(2 + n % 13);
            book.Add(r);
        }
    }
    book.Commit();
    return file;
}

struct HubWithYear {
    explicit HubWithYear(const std::filesystem::path& dir)
        : hub({.dataDir = dir, .captureLog = false, .prefsInFolder = true}) {
        hub.Load(kHubScene.name);
        hub.Seconds(3.0);
    }
    round_test::RoundWorld hub;
};

std::filesystem::path BenchDir(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("calcora-") + name + "-" + std::to_string(getpid()));
}

// The first opening of a game session: the book opens and folds the old days, then the room
// fills. Each run starts from the year as it was before any folding.
void ProgressRoomFirstOpen(benchmark::State& state) {
    const std::filesystem::path dir = BenchDir("room-first");
    const int64_t today = DayNumber(SystemClock().Now().ToUnixSeconds());
    const std::filesystem::path year = YearOfAnswers(dir / "source", today);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        std::filesystem::copy_file(year, dir / "data" / AnswerLog::kFileName);
        auto hub = std::make_unique<HubWithYear>(dir / "data");
        ProgressRoom* room = ProgressRoom::instance(*hub->hub.world);
        state.ResumeTiming();
        room->Open();
        state.PauseTiming();
        hub.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(ProgressRoomFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every later opening, and the change to 30 days.
void ProgressRoomOpen(benchmark::State& state) {
    const std::filesystem::path dir = BenchDir("room");
    const int64_t today = DayNumber(SystemClock().Now().ToUnixSeconds());
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(YearOfAnswers(dir / "source", today),
                               dir / "data" / AnswerLog::kFileName);
    {
        HubWithYear hub(dir / "data");
        ProgressRoom* room = ProgressRoom::instance(*hub.hub.world);
        room->Open();
        for (auto _ : state) {
            room->Open();
            room->ShowDays(ProgressRoom::kMonth);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(ProgressRoomOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calcora
