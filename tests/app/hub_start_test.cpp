// The game as launched without a round named: it starts at the hub, and the bot walks from
// there into a round and out of it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "app/calcora_run.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using test_support::RunCalcoraIn;
using test_support::ScratchDir;

// A key's stored value as text, read from the store the game left; empty when absent.
std::string StoredValue(const std::filesystem::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &query,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(handle);
    return value;
}

TEST(HubStart, TheBotWalksFromTheHubToAStageAndTheNextLaunchContinuesFromIt) {
    ScratchDir dir;
    const auto first = RunCalcoraIn(dir.path(), "--headless --autoplay --seed 1");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText.substr(0, 2000);
    EXPECT_NE(first.stdoutText.find("answer: "), std::string::npos) << first.stdoutText;
    EXPECT_NE(first.stdoutText.find("outcome: stage-clear"), std::string::npos) << first.stdoutText;
    const auto db = dir.path() / "prefs.db";
    EXPECT_EQ(StoredValue(db, "NewLevel"), "1");
    EXPECT_FALSE(StoredValue(db, "PLAYERNAME").empty()) << "the bot typed a name";

    // A returning player: the continue button, the second stage.
    const auto second = RunCalcoraIn(dir.path(), "--headless --autoplay --seed 2");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText.substr(0, 2000);
    EXPECT_NE(second.stdoutText.find("outcome: stage-clear"), std::string::npos)
        << second.stdoutText;
    EXPECT_EQ(StoredValue(db, "LEVELTOLOAD"), "1");
    EXPECT_EQ(StoredValue(db, "NewLevel"), "2");
}

TEST(HubStart, NamingARoundStillStartsItAtOnce) {
    ScratchDir dir;
    const auto run = RunCalcoraIn(dir.path(), "--headless --autoplay --seed 5 --stage 3");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    EXPECT_NE(run.stdoutText.find("outcome: "), std::string::npos) << run.stdoutText;
    EXPECT_EQ(StoredValue(dir.path() / "prefs.db", "LEVELTOLOAD"), "2");
    EXPECT_TRUE(StoredValue(dir.path() / "prefs.db", "PLAYERNAME").empty())
        << "no hub was shown, so nobody was named";
}

}  // namespace
}  // namespace calcora
