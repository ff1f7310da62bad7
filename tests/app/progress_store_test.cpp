// The store and the save files under the faults a player's machine brings: failing disks, a
// second copy of the game, damaged or foreign files, odd command lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/calcora_run.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
using test_support::RunCalcoraIn;
using test_support::RunResult;
using test_support::ScratchDir;

// A story round's frames: enough for its scenes to start and load the progress.
constexpr const char* kShortRound = "--headless --mode story --frames 5 --seed 3";

// Looks only at the folder itself, not below it, and returns the names in whatever order the
// directory gives. Callers therefore check how many there are and index into the result only after
// asserting that there is exactly one. The prefix form suits files whose ending a test cannot
// foresee, such as those starting with "prefs.db.unreadable-".
std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) found.push_back(name);
    }
    return found;
}

// Changes the store behind the game's back, so it must run only between launches. Opening creates
// the database when the file is absent, which the case that first removes prefs.db relies on. A
// failed ASSERT leaves only this helper: the test is marked as failed but its caller carries on.
void Sql(const fs::path& db, const std::string& statements) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(handle, statements.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the handle is closed before the
    // assertion, so a failing statement does not leave the database open for the launch that
    // follows.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// launch finds all the bytes. The old content goes entirely: an empty string leaves a file of
// length zero.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The ordered kind of document keeps its keys in the order they were added, so building the same
// document twice gives the same bytes. The newer-format case compares whole files on that ground.
std::string Cbor(const nlohmann::ordered_json& document) {
    const std::vector<uint8_t> bytes = nlohmann::ordered_json::to_cbor(document);
    return {bytes.begin(), bytes.end()};
}

// Builds a save document of eight stages in which only the first can hold stars. StageList(7)
// gives stage 0 seven stars and the other seven none, so exactly one value is out of range; the
// high scores run 0, 100, up to 700.
nlohmann::ordered_json StageList(int stars) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < 8; ++i) {
        items.push_back({{"class", "LevelHighscoreSaveData"},
                         {"fields",
                          {{"Highscore", 100 * i},
                           {"Minutes", 0},
                           {"Seconds", 0},
                           {"Stars", i == 0 ? stars : 0}}}});
    }
    return {{"format", 1},
            {"class", "List"},
            {"elementClass", "LevelHighscoreSaveData"},
            {"count", 8},
            {"items", items}};
}

// The first launch makes the store and the second plays on it with the saves failing. The loss has
// to show in the log alone: the exit code stays 0, as after any normal game.
TEST(ProgressStore, AFailedSaveAtQuitIsLoggedAndTheGameEndsNormally) {
    ScratchDir dir;
    ASSERT_EQ(RunCalcoraIn(dir.path(), kShortRound).exitCode, 0);
    // Every write to the store's log of changes fails as on a full disk; the store was opened
    // well before, so only the saves fail. Under AddressSanitizer a log that is gone by then
    // is found at once.
    const std::string wal = (dir.path() / "prefs.db-wal").string();
    // The path filter limits the injected error to the write-ahead log, so calcora.log can still
    // be written and is read below. Threads are followed too, since a save may come from any of
    // them. Leak detection is off because LeakSanitizer cannot work in a process that is already
    // being traced, and strace's own output is discarded to keep stderr the game's.
    const RunResult run =
        RunCalcoraIn(dir.path(), "--headless --frames 5 --seed 4 --stage 2",
                     "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_stack_use_after_return=1:detect_leaks="
                     "0\" strace -f -qq -o /dev/null -P '" +
                         wal + "' -e trace=pwrite64,write -e inject=pwrite64,write:error=ENOSPC");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("AddressSanitizer"), std::string::npos) << run.stderrText;
    const std::string log = ReadWhole(dir.path() / "calcora.log");
    EXPECT_NE(log.find("Preferences could not be saved to"), std::string::npos) << log;
}

TEST(ProgressStore, ASecondCopyOnTheFolderSaysSoAndExits) {
    ScratchDir dir;
    ASSERT_EQ(RunCalcoraIn(dir.path(), kShortRound).exitCode, 0);
    // Taken before the lock is held, to show afterwards that the refused copy left the store's
    // bytes as they were.
    const std::string before = ReadWhole(dir.path() / "prefs.db");
    // This process plays the first copy.
    const int fd = ::open((dir.path() / "calcora.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file, so the game, which opens the lock file for itself, is
    // refused even though this process started it. LOCK_NB makes a lock still held by the first
    // launch fail the test at once instead of hanging it. The close below releases the lock.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const RunResult second = RunCalcoraIn(dir.path(), kShortRound);
    ::close(fd);
    // A code of its own: bad command lines end with 2 in the next test, so a caller can tell the
    // two apart.
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.stderrText.find("already running on the data folder"), std::string::npos)
        << second.stderrText;
    EXPECT_EQ(ReadWhole(dir.path() / "prefs.db"), before);
    // Once the first copy is gone the folder is free again.
    EXPECT_EQ(RunCalcoraIn(dir.path(), kShortRound).exitCode, 0);
}

// The command is put together here so that both the working folder and HOME are the scratch
// folder. A launch that wrongly fell back to a default place would then leave its traces where the
// test can see them, not in the real home.
TEST(ProgressStore, CommandLineValuesThatMeanNothingAreErrors) {
    struct Case {
        const char* name;
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"an empty data folder", "--headless --frames 1 --data-dir ''", "--data-dir"},
        {"a wrong rate that is not a number", "--headless --frames 1 --wrong-rate nan",
         "--wrong-rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path err = dir.path() / "stderr";
        const std::string command = "cd '" + dir.path().string() + "' && HOME='" +
                                    dir.path().string() + "' " + CALCORA_BIN_DIR + "/calcora " +
                                    c.args + " 2>'" + err.string() + "' >/dev/null";
        // std::system returns a wait status, not an exit code; it has to be taken apart with the
        // macros, the second of which means something only when the first is true.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(ReadWhole(err).find(c.message), std::string::npos) << ReadWhole(err);
        EXPECT_FALSE(fs::exists(dir.path() / ".local")) << "nothing is written at home";
    }
}

TEST(ProgressStore, DamagedOrForeignProgressIsSetAsideOrKeptNeverLost) {
    // Each case starts from a folder that one good launch has filled. The damage is done to it,
    // the game is launched again with args, and check then sees the folder and the log. In all
    // cases the second launch must still end with 0.
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> damage;
        std::function<void(const fs::path& dir, const std::string& log)> check;
        // Experience is read when the first is given: that needs a right answer.
        const char* args = "--headless --frames 5 --seed 3 --stage 2";
    };
    const fs::path easy = "LevelHighscoreSaveDataEasy.gd";
    const std::vector<Case> cases = {
        {"a row of a text where an integer belongs",
         [](const fs::path& d) {
             // OR REPLACE puts the row in whether or not the first launch already wrote that key.
             // The second row is well formed and sits beside the bad one, so the store is not
             // wholly unreadable.
             Sql(d / "prefs.db",
                 "INSERT OR REPLACE INTO prefs VALUES('Coins', 0, 'many');"
                 "INSERT OR REPLACE INTO prefs VALUES('Keep', 0, 41);");
         },
         [](const fs::path& d, const std::string& log) {
             EXPECT_NE(log.find("dropped key \"Coins\""), std::string::npos) << log;
             // No file set aside means that the bad row was dealt with by itself and the store
             // stayed in use.
             EXPECT_TRUE(NamesStartingWith(d, "prefs.db.unreadable-").empty());
         }},
        {"a row over 32 bits and one of an unknown type",
         [](const fs::path& d) {
             // 4294967297 is 2^32 + 1. Cut down to 32 bits it would read as a believable 1, so the
             // value has to be refused by its range before it is narrowed. The other row has a
             // harmless value and fails by its type number alone.
             Sql(d / "prefs.db",
                 "INSERT OR REPLACE INTO prefs VALUES('Big', 0, 4294967297);"
                 "INSERT OR REPLACE INTO prefs VALUES('Odd', 9, 1);");
         },
         [](const fs::path& d, const std::string& log) {
             EXPECT_NE(log.find("dropped key \"Big\""), std::string::npos) << log;
             EXPECT_NE(log.find("dropped key \"Odd\""), std::string::npos) << log;
             EXPECT_TRUE(NamesStartingWith(d, "prefs.db.unreadable-").empty());
         }},
        {"our store's mark with no table",
         [](const fs::path& d) {
             fs::remove(d / "prefs.db");
             Sql(d / "prefs.db",
                 "PRAGMA application_id = 1128352835; PRAGMA user_version = 1;"
                 "CREATE TABLE unrelated(x);");
         },
         [](const fs::path& d, const std::string&) {
             EXPECT_EQ(NamesStartingWith(d, "prefs.db.unreadable-").size(), 1u);
         }},
        {"a damaged save file",
         [easy](const fs::path& d) { WriteFile(d / easy, "\xff\x01not cbor"); },
         [easy](const fs::path& d, const std::string&) {
             const auto aside = NamesStartingWith(d, easy.string() + ".damaged-");
             // An assertion, because the next line indexes the list. It ends only this check, not
             // the loop over the cases. The bytes are then compared to show that the file was
             // moved whole and not rewritten on the way.
             ASSERT_EQ(aside.size(), 1u);
             EXPECT_EQ(ReadWhole(d / aside[0]), "\xff\x01not cbor");
         }},
        {"a save file of a newer format",
         [easy](const fs::path& d) {
             nlohmann::ordered_json newer = StageList(1);
             newer["format"] = 9;
             WriteFile(d / easy, Cbor(newer));
         },
         [easy](const fs::path& d, const std::string& log) {
             // The same document is built again rather than shared with the damage step. Assigning
             // to "format" changes the value in place without moving the key, so the bytes match
             // if the game left the file alone.
             nlohmann::ordered_json newer = StageList(1);
             newer["format"] = 9;
             EXPECT_EQ(ReadWhole(d / easy), Cbor(newer)) << "never written over";
             EXPECT_NE(log.find("newer version"), std::string::npos) << log;
         }},
        {"stars outside 0 to 3 in a file the store holds no copy of",
         [easy](const fs::path& d) {
             // The copy in the store has to go as well: a start brings a save file back from that
             // copy, which would replace the seven stars before they were ever read. With the
             // files table empty, the file is the only source.
             WriteFile(d / easy, Cbor(StageList(7)));
             Sql(d / "prefs.db", "DELETE FROM files;");
         },
         [](const fs::path&, const std::string& log) {
             EXPECT_NE(log.find("7 stars, read as 3"), std::string::npos) << log;
         }},
        {"a negative experience and a level that is not a number",
         [](const fs::path& d) {
             // Rows of type 1 hold a float as the integer value of its 32 bits. -1.0f has the bits
             // 0xBF800000, which is 3212836864, and 0x7FC00000, a NaN, is 2143289344. Both are
             // therefore well-formed rows, and only a check of the value itself can catch them.
             Sql(d / "prefs.db",
                 "INSERT OR REPLACE INTO prefs VALUES('Experience', 1, 3212836864);"  // -1.0
                 "INSERT OR REPLACE INTO prefs VALUES('Level', 1, 2143289344);");     // NaN
         },
         [](const fs::path&, const std::string& log) {
             EXPECT_NE(log.find("Preference \"Experience\" held -1"), std::string::npos) << log;
             EXPECT_NE(log.find("Preference \"Level\" held nan"), std::string::npos) << log;
         },
         "--headless --autoplay --seed 3 --stage 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_EQ(RunCalcoraIn(dir.path(), kShortRound).exitCode, 0);
        c.damage(dir.path());
        const RunResult run = RunCalcoraIn(dir.path(), c.args);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        // Reads the log only after the second launch has ended, so everything it had to say about
        // the damage is there.
        c.check(dir.path(), ReadWhole(dir.path() / "calcora.log"));
    }
}

// The save files are written without flushes: the store's commit is what keeps a save. What a
// crash of the machine may then do to a file (its new bytes lost, its rename lost, the file
// gone) the next start makes good from the store.
TEST(ProgressStore, SaveFilesAMachineCrashUndidAreBroughtBackFromTheStore) {
    // One folder is played until its save file has changed, and the bytes from before and after
    // that change are kept. Each case then spoils a copy of the folder, and one more start must
    // bring back the later bytes exactly.
    ScratchDir scratch;
    const fs::path played = scratch.path() / "played";
    fs::create_directories(played);
    ASSERT_EQ(RunCalcoraIn(played, kShortRound).exitCode, 0);
    const fs::path easy = "LevelHighscoreSaveDataEasy.gd";
    const std::string before = ReadWhole(played / easy);
    const auto clear = RunCalcoraIn(played, "--headless --autoplay --stage 1 --seed 5");
    ASSERT_EQ(clear.exitCode, 0) << clear.stderrText;
    const std::string after = ReadWhole(played / easy);
    // If the clear had left the file as it was, writing the old bytes back would undo nothing and
    // that case would pass without a repair.
    ASSERT_NE(after, before) << "the clear is in the file";

    const struct {
        const char* name;
        std::function<void(const fs::path&)> undo;
    } cases[] = {
        {"its bytes lost", [&](const fs::path& f) { WriteFile(f, ""); }},
        {"its rename lost", [&](const fs::path& f) { WriteFile(f, before); }},
        {"the file gone", [](const fs::path& f) { fs::remove(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = scratch.path() / c.name;
        // Every case gets its own copy, so a repair in one cannot help the next. The case's name
        // is also its folder's name, so names must differ and hold no slash.
        fs::copy(played, dir, fs::copy_options::recursive);
        c.undo(dir / easy);
        EXPECT_EQ(RunCalcoraIn(dir, kShortRound).exitCode, 0);
        // The comparison holds only because the five-frame round adds no result of its own to the
        // file.
        EXPECT_EQ(ReadWhole(dir / easy), after);
        EXPECT_NE(ReadWhole(dir / "calcora.log")
                      .find("Save file " + easy.string() +
                            " brought up to date from the preferences store"),
                  std::string::npos);
    }
}

TEST(ProgressStore, AStartThatChangesNothingWritesNothing) {
    ScratchDir dir;
    ASSERT_EQ(RunCalcoraIn(dir.path(), kShortRound).exitCode, 0);
    // The trace lies beside the scratch folder, not in it, so that recording does not add to the
    // folder under test. For the same reason it has to be removed by hand.
    const fs::path trace = dir.path().string() + ".trace";
    // With -y strace prints the path behind each descriptor. A bare fsync(5) would name no file,
    // and the search for the folder's path below would miss it. Ordinary writes are not traced:
    // the test is about flushes and renames.
    const RunResult again = RunCalcoraIn(dir.path(), kShortRound,
                                         std::string(test_support::kStrace) + " -f -qq -y -o '" +
                                             trace.string() + "' -e trace=fsync,fdatasync,rename");
    EXPECT_EQ(again.exitCode, 0);
    const std::string calls = ReadWhole(trace);
    fs::remove(trace);
    EXPECT_EQ(calls.find(dir.path().string()), std::string::npos)
        << "flushed or renamed in the data folder:\n"
        << calls;
}

// A first game leaves real progress behind, the folder is closed to writing, and a second game
// clears another stage, which gives it something to save. It must play to the end, tell the player
// once, and leave each earlier file as it was.
TEST(ProgressStore, AReadOnlyFolderIsPlayedFromAndSaysOnceThatNothingIsSaved) {
    // Root writes anywhere: the game then runs as nobody, as a player whose folder it is not.
    std::string prefix;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    ScratchDir dir;
    ASSERT_EQ(RunCalcoraIn(dir.path(), "--headless --autoplay --stage 1 --seed 5").exitCode, 0);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // Mode 0644 lets the game read the files when it runs as another user. The folder's 0555
        // then stops anyone but root from creating, renaming or removing entries in it.
        fs::permissions(entry.path(), fs::perms(0644));
        before[entry.path().filename().string()] = ReadWhole(entry.path());
    }
    fs::permissions(dir.path(), fs::perms(0555));
    const RunResult run =
        RunCalcoraIn(dir.path(), "--headless --autoplay --stage 2 --seed 11", prefix);
    // Given back straight after the launch, because nothing in the folder can be deleted while it
    // is closed to writing.
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("read it as it is"), std::string::npos) << run.stderrText;
    const std::string notice = "Progress cannot be saved";
    const size_t first = run.stderrText.find(notice);
    EXPECT_NE(first, std::string::npos) << run.stderrText;
    // The search goes on one character after the first hit. If there was no hit, first is npos and
    // adding 1 wraps to 0, so the whole text is searched again and only the check above fails.
    EXPECT_EQ(run.stderrText.find(notice, first + 1), std::string::npos) << "said once";
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadWhole(dir.path() / name), bytes) << name;
}

}  // namespace
}  // namespace calcora
