#include "platform/sqlite_uri.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace calcora {
namespace {

// A data folder may be named with characters that an SQLite address reads as its query ('?'),
// its fragment ('#') or an escape ('%'): the address must still open that folder's file, read
// only, and never a file of the name cut short.
TEST(SqliteFileUri, OpensTheNamedFileWhateverItsFolderIsCalled) {
    test_support::ScratchDir scratch;
    for (const char* folder : {"plain", "what?mode=rwc", "a#b", "100%25", "%3F"}) {
        SCOPED_TRACE(folder);
        const std::filesystem::path dir = scratch.path() / folder;
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "prefs.db";
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "CREATE TABLE t(v); INSERT INTO t VALUES (7);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(writer);

        sqlite3* reader = nullptr;
        const std::string uri = SqliteFileUri(file, "mode=ro&immutable=1");
        ASSERT_EQ(
            sqlite3_open_v2(uri.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
            SQLITE_OK)
            << uri;
        int value = 0;
        EXPECT_EQ(sqlite3_exec(
                      reader, "SELECT v FROM t;",
                      [](void* out, int, char** row, char**) {
                          *static_cast<int*>(out) = std::stoi(row[0]);
                          return 0;
                      },
                      &value, nullptr),
                  SQLITE_OK)
            << uri;
        EXPECT_EQ(value, 7) << uri;
        EXPECT_NE(sqlite3_exec(reader, "INSERT INTO t VALUES (8);", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << "opened for writing: " << uri;
        sqlite3_close(reader);
    }
}

}  // namespace
}  // namespace calcora
