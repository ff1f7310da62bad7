// The game killed at each write, flush and rename of one played stage: whatever the moment,
// the next start finds every file readable, the store and the five files from the same
// moment, no progress lost that was there before, and nothing left half-done.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/calcora_run.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
using test_support::RunCalcoraIn;
using test_support::ScratchDir;

constexpr const char* kFiles[] = {
    "LevelHighscoreSaveDataEasy.gd", "LevelHighscoreSaveDataMedium.gd",
    "LevelHighscoreSaveDataHard.gd", "LevelEndlessSaveData.gd", "MaxStage.gd"};
constexpr const char* kStageTwo = "--headless --autoplay --stage 2 --seed 11";
// The calls through which a save reaches the disk.
constexpr const char* kSyscalls[] = {"write", "pwrite64", "fsync", "fdatasync", "rename"};

struct StoreView {
    int32_t newLevel = 0;
    // Advanced by a stage clear after its records are saved.
    int32_t noviceProgress = 0;
    float experience = 0.0f;
    std::map<std::string, std::string> files;
};

StoreView ReadStore(const fs::path& db) {
    StoreView view;
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT key, value FROM prefs WHERE key IN ('NewLevel', 'Experience', "
                       "'achProgress06')",
                       -1, &row, nullptr);
    while (row && sqlite3_step(row) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const auto value = sqlite3_column_int64(row, 1);
        if (key == "NewLevel") view.newLevel = static_cast<int32_t>(value);
        if (key == "achProgress06") view.noviceProgress = static_cast<int32_t>(value);
        if (key == "Experience")
            view.experience = std::bit_cast<float>(static_cast<uint32_t>(value));
    }
    sqlite3_finalize(row);
    sqlite3_prepare_v2(handle, "SELECT name, content FROM files", -1, &row, nullptr);
    while (row && sqlite3_step(row) == SQLITE_ROW) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 1));
        view.files[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] =
            std::string(blob, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    }
    sqlite3_finalize(row);
    sqlite3_close(handle);
    return view;
}

// Stars of an Easy stage as the file holds them; fails the test when the file is unreadable.
int StarsOf(const fs::path& dir, size_t stage) {
    const std::string bytes = ReadWhole(dir / kFiles[0]);
    const auto document = nlohmann::ordered_json::from_cbor(bytes, true, false);
    EXPECT_FALSE(document.is_discarded()) << "the Easy file is not readable";
    if (document.is_discarded()) return -1;
    return document["items"][stage]["fields"]["Stars"].get<int>();
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The numbers (counting every call of the kind, as strace's injection does) of the calls that
// touch the data folder's progress: a write to the terminal or the log is no moment of a save.
std::vector<int> ProgressCalls(const fs::path& trace, const std::string& syscall,
                               const fs::path& folder) {
    std::ifstream in(trace);
    std::string line;
    std::vector<int> found;
    int index = 0;
    const std::string inFolder = "<" + folder.string() + "/";
    while (std::getline(in, line)) {
        // "PID  name(...": strace pads the process id to a width.
        const auto name = line.find_first_not_of(' ', line.find(' '));
        if (name == std::string::npos ||
            line.compare(name, syscall.size() + 1, syscall + "(") != 0) {
            continue;
        }
        ++index;
        const bool fdCall = syscall != "rename";
        const bool inside = line.find(inFolder) != std::string::npos ||
                            line.find("<" + folder.string() + ">") != std::string::npos;
        if (fdCall && (!inside || line.find("calcora.log>") != std::string::npos)) {
            continue;
        }
        found.push_back(index);
    }
    return found;
}

TEST(CrashConsistency, AKillAtAnyWriteFlushOrRenameOfAStageLeavesOneMoment) {
    ScratchDir scratch;
    const fs::path base = scratch.path() / "base";
    fs::create_directories(base);
    // Stage 1 cleared: the progress that must never be lost.
    const auto first = RunCalcoraIn(base, "--headless --autoplay --stage 1 --seed 5");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_NE(first.stdoutText.find("outcome: "), std::string::npos);
    ASSERT_GE(StarsOf(base, 0), 1);
    const StoreView before = ReadStore(base / "prefs.db");
    ASSERT_GE(before.newLevel, 1);

    // Stage 2 played through without a fault: what "after" looks like, and how many calls of
    // each kind it makes.
    const fs::path reference = scratch.path() / "reference";
    CopyFolder(base, reference);
    const fs::path trace = scratch.path() / "trace";
    const auto clean =
        RunCalcoraIn(reference, kStageTwo,
                     std::string(test_support::kStrace) + " -f -qq -y -o '" + trace.string() +
                         "' -e trace=write,pwrite64,fsync,fdatasync,rename");
    ASSERT_EQ(clean.exitCode, 0) << clean.stderrText;
    ASSERT_GE(StarsOf(reference, 1), 1) << "the bot clears stage 2";
    ASSERT_GT(ReadStore(reference / "prefs.db").noviceProgress, before.noviceProgress);

    int kills = 0;
    int points = 0;
    const fs::path run = scratch.path() / "run";
    for (const char* syscall : kSyscalls) {
        for (const int n : ProgressCalls(trace, syscall, reference)) {
            ++points;
            SCOPED_TRACE(std::string(syscall) + " #" + std::to_string(n));
            CopyFolder(base, run);
            const auto killed = RunCalcoraIn(
                run, kStageTwo,
                std::string(test_support::kStrace) +
                    " -f -qq -o /dev/null -e trace=" + std::string(syscall) +
                    " -e inject=" + syscall + ":signal=KILL:when=" + std::to_string(n));
            if (killed.exitCode == 0) continue;  // this run made fewer such calls
            ++kills;
            // The next start, with nothing played.
            ASSERT_EQ(RunCalcoraIn(run, "--headless --scene Empty --frames 1").exitCode, 0);

            for (const char* file : kFiles) {
                const std::string bytes = ReadWhole(run / file);
                EXPECT_FALSE(nlohmann::ordered_json::from_cbor(bytes, true, false).is_discarded())
                    << file << " is not readable";
            }
            for (const auto& entry : fs::directory_iterator(run)) {
                const std::string name = entry.path().filename().string();
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left behind";
                EXPECT_FALSE(name.ends_with("-journal")) << name << " was left behind";
            }
            const StoreView store = ReadStore(run / "prefs.db");
            EXPECT_GE(StarsOf(run, 0), 1) << "stage 1 went backwards";
            EXPECT_GE(store.newLevel, before.newLevel) << "the store went backwards";
            const bool filesAfter = StarsOf(run, 1) >= 1;
            const bool keysAfter = store.newLevel >= 2;
            const bool achievementsAfter = store.noviceProgress > before.noviceProgress;
            EXPECT_EQ(filesAfter, keysAfter) << "files and keys of different moments";
            EXPECT_EQ(keysAfter, achievementsAfter) << "half a stage clear in the store";
            // Experience comes with each right answer and is kept as the round goes.
            EXPECT_GE(store.experience, before.experience) << "experience went backwards";
            for (const auto& [name, bytes] : store.files) {
                EXPECT_EQ(ReadWhole(run / name), bytes) << name << " behind the store";
            }
        }
    }
    // The faults must have hit the game, or the test proved nothing.
    EXPECT_GT(kills, 20) << points << " kill points in a trace of " << fs::file_size(trace)
                         << " bytes";
}

}  // namespace
}  // namespace calcora
