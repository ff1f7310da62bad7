// `calcora-tool prefs show` and `saves show` on the data folder of a played stage.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "tool/tool_run.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;
using tool_test::Quoted;
using tool_test::RunTool;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Keyed by file name, so two snapshots differ when a file is added, removed or changed,
    // whatever order the folder is listed in. Subfolders are not entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = tool_test::ReadAll(entry.path());
    return files;
}

// The raw stored texts of the store, read here without the game's code.
std::map<std::string, std::string> StoredTexts(const fs::path& store) {
    std::map<std::string, std::string> texts;
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks, makes no side files and passes over a write-ahead
    // log, so this read leaves the folder as it was but sees only what is in the main file.
    const std::string uri = "file:" + store.string() + "?mode=ro&immutable=1";
    EXPECT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE typeof(value) = 'text'",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    // rows stays null when the statement could not be prepared; the loop is then skipped and the
    // map comes back empty.
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite's text pointers hold only until the next step, so both are copied into strings
        // here.
        texts[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    }
    // The statement has to go first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return texts;
}

// Story stage 1 played to its end by the bot, once for all the tests of the process; each test
// works on a copy of the folder.
class StoreCommands : public ::testing::Test {
  protected:
    static void TearDownTestSuite() {
        // The path is empty when no test got as far as SetUp, and then there is nothing to remove.
        if (!played_.empty()) fs::remove_all(played_);
    }

    void SetUp() override {
        // A path that is set marks the game as already run, even if it failed. Later tests then
        // stop at the checks below with the kept result and do not play again.
        if (played_.empty()) {
            // The process id keeps test processes that run side by side out of each other's
            // folder; the removal below clears what an earlier process with the same id may have
            // left.
            played_ =
                fs::temp_directory_path() / ("calcora-tool-played-" + std::to_string(getpid()));
            fs::remove_all(played_);
            fs::create_directories(played_);
            game_ = tool_test::RunProgram(
                "calcora", "--headless --autoplay --seed 1 --data-dir " + Quoted(played_.string()),
                dir.path());
        }
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-played folder.
        ASSERT_EQ(game_.exitCode, 0) << game_.err;
        ASSERT_NE(game_.out.find("outcome: stage-clear"), std::string::npos) << game_.out;
        data = dir.path() / "data";
        // Tests delete and overwrite files, so each gets a copy. Without the recursive option only
        // the files directly in the folder are copied.
        fs::copy(played_, data);
    }

    tool_test::Run Tool(const std::string& command) {
        return RunTool(command + " --data-dir " + Quoted(data.string()), dir.path());
    }

    static fs::path played_;
    static tool_test::Run game_;
    ScratchDir dir;
    fs::path data;
};

fs::path StoreCommands::played_;
tool_test::Run StoreCommands::game_;

TEST_F(StoreCommands, PrefsShowListsEveryKeyWithEncipheredValuesDeciphered) {
    const auto before = Snapshot(data);
    const tool_test::Run run = Tool("prefs show");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only read: the folder holds the same files with the same bytes.
    EXPECT_EQ(Snapshot(data), before);

    const std::vector<std::string> lines = tool_test::Lines(run.out);
    std::map<std::string, std::pair<std::string, std::string>> shown;  // key -> (type, value)
    for (const std::string& line : lines) {
        const size_t tab = line.find('\t');
        const size_t tab2 = line.find('\t', tab + 1);
        // This covers both tabs: if the first is missing, tab + 1 wraps round to 0 and the second
        // search finds none either.
        ASSERT_NE(tab2, std::string::npos) << line;
        // "Fresh", tab, "int", tab, "5" has its tabs at 5 and 9, giving type "int" and value "5".
        // Only the first two tabs split the line, so a value may hold more.
        shown[line.substr(0, tab)] = {line.substr(tab + 1, tab2 - tab - 1), line.substr(tab2 + 1)};
    }
    // A key printed twice would fall together in the map and make it smaller than the list of
    // lines.
    EXPECT_EQ(shown.size(), lines.size());
    EXPECT_EQ(shown["NewLevel"], std::make_pair(std::string("int"), std::string("1")));
    EXPECT_EQ(shown["MODE"], std::make_pair(std::string("int"), std::string("1")));

    // Each enciphered text is shown as the game would read it back; plain texts as stored.
    const std::map<std::string, std::string> stored = StoredTexts(data / "prefs.db");
    int enciphered = 0;
    for (const auto& [key, text] : stored) {
        SCOPED_TRACE(key);
        // Looking up an absent key with [] below would add an empty entry, so its presence is
        // settled first.
        ASSERT_TRUE(shown.count(key));
        const auto& [type, value] = shown[key];
        if (type == "enc") {
            ++enciphered;
            // The stored text goes through the crypt command with the same data folder, so both
            // commands work with the same settings.
            EXPECT_EQ(
                RunTool("crypt decrypt " + Quoted(text) + " --data-dir " + Quoted(data.string()),
                        dir.path())
                    .out,
                value + "\n");
        } else {
            EXPECT_EQ(type, "text");
            EXPECT_EQ(value, text);
        }
    }
    // Without this the test would pass on a store in which no value was enciphered.
    EXPECT_GE(enciphered, 1);
    // The daily task's flag, a boolean the game enciphers.
    EXPECT_EQ(shown["Completed 1"].first, "enc");
    EXPECT_TRUE(shown["Completed 1"].second == "False" || shown["Completed 1"].second == "True");
}

// While the game runs, its latest writes are in the store's write-ahead log, not yet in the file.
TEST_F(StoreCommands, PrefsShowSeesWritesOfAStoreStillOpen) {
    sqlite3* game = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &game), SQLITE_OK);
    // With automatic checkpoints off, the new row stays in the write-ahead log and is not moved
    // into prefs.db.
    ASSERT_EQ(sqlite3_exec(game,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                           "INSERT INTO prefs VALUES ('Fresh', 0, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Confirms the setup: were the row already in the main file, the test would prove nothing
    // about the log.
    ASSERT_TRUE(fs::exists(data / "prefs.db-wal"));
    const tool_test::Run run = Tool("prefs show");
    // The connection stays open until the tool is done, because closing the last one moves the log
    // into the file. It is closed ahead of the checks so that a failed one does not leave it open.
    sqlite3_close(game);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nFresh\tint\t5\n"), std::string::npos) << run.out;
}

// The game sets an unreadable store aside and starts a new one; the tool leaves it as it is.
TEST_F(StoreCommands, PrefsShowOfAMissingOrUnreadableStoreIsAnErrorAndChangesNothing) {
    fs::remove(data / "prefs.db");
    // Taken after the removal, so the comparison below would show a store newly created by the
    // tool.
    const auto without = Snapshot(data);
    const tool_test::Run missing = Tool("prefs show");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("prefs.db"), std::string::npos) << missing.err;
    EXPECT_EQ(Snapshot(data), without);

    // The path is relative to the scratch folder, so this replaces the store in the copied data
    // folder. 4096 bytes of 'x' are no SQLite database.
    dir.Write("data/prefs.db", std::string(4096, 'x'));
    const auto garbage = Snapshot(data);
    const tool_test::Run unreadable = Tool("prefs show");
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_NE(unreadable.err.find("cannot read the preference store"), std::string::npos)
        << unreadable.err;
    EXPECT_TRUE(unreadable.out.empty());
    EXPECT_EQ(Snapshot(data), garbage);
}

TEST_F(StoreCommands, SavesShowPrintsTheFiveFiles) {
    const tool_test::Run run = Tool("saves show");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With false as the last argument a parse error gives a discarded value and no exception, so
    // the check below can fail with the output in its message.
    const auto saves = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(saves.is_object()) << run.out;
    EXPECT_EQ(saves.size(), 5u);
    // The cleared stage's record.
    EXPECT_GT(saves["LevelHighscoreSaveDataEasy.gd"]["items"][0]["fields"]["Highscore"].get<int>(),
              0);
    // The bot's score is in the easy file, yet the hard one lists all eight stages: stages not
    // played have entries too.
    EXPECT_EQ(saves["LevelHighscoreSaveDataHard.gd"]["items"].size(), 8u);
    EXPECT_EQ(saves["LevelEndlessSaveData.gd"]["items"].size(), 10u);
    EXPECT_TRUE(saves["MaxStage.gd"].is_object());
}

TEST_F(StoreCommands, SavesShowReportsADamagedFileAndStillShowsTheOthers) {
    // One run meets both cases, a file that cannot be read and one that is not there, and must
    // still print whole JSON while it exits with 1.
    dir.Write("data/LevelHighscoreSaveDataMedium.gd", "not a save file");
    fs::remove(data / "LevelEndlessSaveData.gd");
    const tool_test::Run run = Tool("saves show");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("LevelHighscoreSaveDataMedium.gd"), std::string::npos) << run.err;
    const auto saves = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(saves.is_object()) << run.out;
    const auto& damaged = saves["LevelHighscoreSaveDataMedium.gd"];
    ASSERT_TRUE(damaged.is_object());
    // The damaged file's entry carries a reason in place of its items, while the file that is not
    // there is shown as null.
    EXPECT_FALSE(damaged["damaged"].get<std::string>().empty());
    EXPECT_TRUE(saves["LevelEndlessSaveData.gd"].is_null());
    // These repeat checks made on an undamaged folder, to show that the files around the damaged
    // one are still read in full.
    EXPECT_GT(saves["LevelHighscoreSaveDataEasy.gd"]["items"][0]["fields"]["Highscore"].get<int>(),
              0);
    EXPECT_TRUE(saves["MaxStage.gd"].is_object());
    EXPECT_EQ(saves["LevelHighscoreSaveDataHard.gd"]["items"].size(), 8u);
}

}  // namespace
}  // namespace calcora
