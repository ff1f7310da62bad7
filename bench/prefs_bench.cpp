#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 10000;

// 10 000 writes to distinct keys, a third of each type, then one Save() into a new file: the
// time the game takes to persist a store far larger than it ever holds.
void BM_SqliteWritesThenSave(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("calcora-prefs-bench-" + std::to_string(::getpid()));
    const fs::path file = folder / "prefs.db";
    std::vector<std::string> keys;
    keys.reserve(kWrites);
    for (int i = 0; i < kWrites; ++i) keys.push_back("bench key " + std::to_string(i));
    Log log;

    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        auto prefs = OpenSqlitePrefs(file, log);
        state.ResumeTiming();

        for (int i = 0; i < kWrites; ++i) {
            switch (i % 3) {
                case 0:
                    prefs->SetInt(keys[i], i);
                    break;
                case 1:
                    prefs->SetFloat(keys[i], static_cast<float>(i) * 0.25f);
                    break;
                default:
                    prefs->SetString(keys[i], "Skins/Girl/Default");
                    break;
            }
        }
        if (!prefs->Save()) state.SkipWithError("Save failed");

        state.PauseTiming();
        prefs.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SqliteWritesThenSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calcora
