/*
 * Exercises the Prefs store through gtest, both in memory and on a SQLite file. A typed suite
 * drives the two backends through one table of writes and compares what a key reads as; for the
 * SQLite store it then saves, destroys, reopens and compares again. A second fixture looks at the
 * file itself: unsaved changes, files that cannot be read, malformed rows, file images saved along
 * with the keys, and a writer process killed while it saves. The tests work in temporary folders
 * with a capturing log, declared before the store so that they outlive it.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/log.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Numbers the folders made by this process, because one test may hold several: the fixture
        // has its own and table-driven tests add one per case. The process id in the name keeps
        // parallel test processes apart.
        static int made = 0;
        std::string name = std::string("calcora-prefs-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(++made);
        // Typed suites have a slash in their name, so "PrefsBehaviour/0" would otherwise become a
        // nested folder; it turns into "PrefsBehaviour_0".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = fs::temp_directory_path() / name;
        // A run that was killed leaves its folder behind, and process ids get reused, so leftovers
        // are cleared before the test starts from an empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload taking an error code does not throw on a file system error. A destructor is
        // noexcept by default, so an exception leaving it would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Messages are captured instead of printed, so that a test can count them or demand that there
// were none.
Log QuietLog() {
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);
    return log;
}

// Binary mode keeps the bytes unchanged, which the comparison of a set-aside file with its
// original relies on. A file that cannot be opened reads as an empty string, so check that it
// exists first where that matters.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content; an empty view leaves a file of zero length. The stream closes on
// return, so the bytes are written out before a store opens the file.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Looks at the folder's direct entries, not into subfolders. The order of the result is
// unspecified, so callers check the count before they use an element.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Both stores are driven through the same cases; the SQLite one is also closed and reopened
// after saving, so every case doubles as a round trip through the file.
struct MemoryBackend {
    // Read with if constexpr, so for this backend the Save and reopen steps are not compiled in at
    // all.
    static constexpr bool kPersistent = false;
    static std::unique_ptr<Prefs> Open(const fs::path&, Log&) { return MakeMemoryPrefs(); }
};

struct SqliteBackend {
    static constexpr bool kPersistent = true;
    static std::unique_ptr<Prefs> Open(const fs::path& folder, Log& log) {
        return OpenSqlitePrefs(folder / "prefs.db", log);
    }
};

// Runs once for each type in Backends. The base class depends on the template parameter, which is
// why test bodies reach its members through this->.
template <typename Backend>
class PrefsBehaviour : public ::testing::Test {
  protected:
    std::unique_ptr<Prefs> Open() { return Backend::Open(dir_.path(), log_); }

    // Runs the check on the store as it is and, for a file store, after Save and reopening the
    // store in the same folder.
    template <typename Check>
    void CheckNowAndAfterReopen(std::unique_ptr<Prefs>& prefs, const fs::path& folder,
                                Check check) {
        // The first check sees the writes before they are saved; the second sees what came back
        // from the file. A fault in saving or loading therefore shows up in the second alone,
        // marked by the trace.
        check(*prefs);
        if constexpr (Backend::kPersistent) {
            ASSERT_TRUE(prefs->Save());
            // The old store has to be gone before the new one opens. With a plain assignment the
            // right side would run first, and two stores would have the same file open at once.
            prefs.reset();
            prefs = Backend::Open(folder, log_);
            SCOPED_TRACE("after reopening");
            check(*prefs);
        }
    }

    TempDir dir_;
    Log log_ = QuietLog();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsBehaviour, Backends);

// What a key should read as: absent, or the one value of one type it holds.
using Expected = std::variant<std::monostate, int32_t, float, std::string>;

// Reads the key through each typed getter, not just the matching one. A key holding int 5 must
// give 5 from GetInt, 0.0f from GetFloat and an empty string or the fallback from GetString, so a
// value left over from an earlier type would be noticed.
void ExpectHolds(const Prefs& prefs, std::string_view key, const Expected& expected) {
    const auto* number = std::get_if<int32_t>(&expected);
    const auto* real = std::get_if<float>(&expected);
    const auto* text = std::get_if<std::string>(&expected);
    EXPECT_EQ(prefs.HasKey(key), !std::holds_alternative<std::monostate>(expected));
    EXPECT_EQ(prefs.GetInt(key), number ? *number : 0);
    // Bits, so that -0.0 and NaN payloads count.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(key)),
              std::bit_cast<uint32_t>(real ? *real : 0.0f));
    EXPECT_EQ(prefs.GetString(key), text ? *text : "");
    // The fallback separates an absent text from an empty one: both read as "" above, but a stored
    // empty string must still return "" here.
    EXPECT_EQ(prefs.GetString(key, "fallback"), text ? *text : "fallback");
}

// One row of the table: a series of writes on a fresh store and what the key must read as
// afterwards.
struct WriteCase {
    const char* name;
    std::function<void(Prefs&)> write;
    Expected expected;  // of the key "k"
};

// A quiet NaN with the extra bits 0x12345 in its fraction. A NaN compares unequal even to itself,
// so it can be checked through its bit pattern only, as ExpectHolds does.
const float kQuietNanWithPayload = std::bit_cast<float>(0x7fc12345u);

// Built once on the first call and shared by both backends. A new row is picked up by each of
// them, and for SQLite also after reopening.
const std::vector<WriteCase>& WriteCases() {
    static const std::vector<WriteCase> cases = {
        {"absent key", [](Prefs&) {}, std::monostate{}},
        {"int", [](Prefs& p) { p.SetInt("k", -7); }, int32_t{-7}},
        {"int min", [](Prefs& p) { p.SetInt("k", std::numeric_limits<int32_t>::min()); },
         std::numeric_limits<int32_t>::min()},
        {"int max", [](Prefs& p) { p.SetInt("k", std::numeric_limits<int32_t>::max()); },
         std::numeric_limits<int32_t>::max()},
        {"int zero is still present", [](Prefs& p) { p.SetInt("k", 0); }, int32_t{0}},
        {"float", [](Prefs& p) { p.SetFloat("k", 0.1f); }, 0.1f},
        {"negative zero float", [](Prefs& p) { p.SetFloat("k", -0.0f); }, -0.0f},
        {"NaN float keeps its payload", [](Prefs& p) { p.SetFloat("k", kQuietNanWithPayload); },
         kQuietNanWithPayload},
        {"infinite float",
         [](Prefs& p) { p.SetFloat("k", -std::numeric_limits<float>::infinity()); },
         -std::numeric_limits<float>::infinity()},
        {"subnormal float",
         [](Prefs& p) { p.SetFloat("k", std::numeric_limits<float>::denorm_min()); },
         std::numeric_limits<float>::denorm_min()},
        {"text", [](Prefs& p) { p.SetString("k", "Skins/Girl/Default"); },
         std::string("Skins/Girl/Default")},
        {"empty text is present and beats the fallback", [](Prefs& p) { p.SetString("k", ""); },
         std::string()},
        {"text with a NUL byte and UTF-8",
         [](Prefs& p) { p.SetString("k", std::string_view("a\0b \xc3\xa9", 6)); },
         std::string("a\0b \xc3\xa9", 6)},
        {"overwrite with same type",
         [](Prefs& p) {
             p.SetInt("k", 1);
             p.SetInt("k", 2);
         },
         int32_t{2}},
        {"int replaced by float",
         [](Prefs& p) {
             p.SetInt("k", 5);
             p.SetFloat("k", 2.5f);
         },
         2.5f},
        {"float replaced by text",
         [](Prefs& p) {
             p.SetFloat("k", 2.5f);
             p.SetString("k", "x");
         },
         std::string("x")},
        {"text replaced by int",
         [](Prefs& p) {
             p.SetString("k", "x");
             p.SetInt("k", 9);
         },
         int32_t{9}},
        {"deleted",
         [](Prefs& p) {
             p.SetString("k", "x");
             p.DeleteKey("k");
         },
         std::monostate{}},
        {"deleting an absent key", [](Prefs& p) { p.DeleteKey("k"); }, std::monostate{}},
        {"set again after delete",
         [](Prefs& p) {
             p.SetInt("k", 1);
             p.DeleteKey("k");
             p.SetFloat("k", 3.0f);
         },
         3.0f},
        {"keys compare exactly",
         [](Prefs& p) {
             p.SetInt("K", 1);
             p.SetInt("k ", 2);
             p.SetInt(" k", 3);
         },
         std::monostate{}},
        {"other keys leave it alone",
         [](Prefs& p) {
             p.SetInt("k", 4);
             p.SetInt("k2", 5);
             p.DeleteKey("K");
         },
         int32_t{4}},
    };
    return cases;
}

TYPED_TEST(PrefsBehaviour, EachWriteReadsBackAsItsOneType) {
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;  // a fresh store per case
        // Opens through the backend directly because the fixture's Open uses the folder shared by
        // the whole test, where one case's keys would be visible to the next.
        auto prefs = TypeParam::Open(caseDir.path(), this->log_);
        c.write(*prefs);
        this->CheckNowAndAfterReopen(prefs, caseDir.path(),
                                     [&](const Prefs& p) { ExpectHolds(p, "k", c.expected); });
    }
}

TYPED_TEST(PrefsBehaviour, DeleteAllEmptiesTheStoreAndLaterWritesCount) {
    auto prefs = this->Open();
    prefs->SetInt("MODE", 1);
    prefs->SetFloat("Level", 3.0f);
    prefs->SetString("PLAYERNAME", "Ada");
    // Splits the keys into two groups for the file store: three already saved, and "Coins" still
    // unsaved. DeleteAll has to remove both, while "GENDER", written after it, has to stay.
    if constexpr (TypeParam::kPersistent) {
        ASSERT_TRUE(prefs->Save());
    }
    prefs->SetInt("Coins", 10);

    prefs->DeleteAll();
    prefs->SetInt("GENDER", 1);

    this->CheckNowAndAfterReopen(prefs, this->dir_.path(), [](const Prefs& p) {
        for (const char* key : {"MODE", "Level", "PLAYERNAME", "Coins"}) {
            SCOPED_TRACE(key);
            ExpectHolds(p, key, std::monostate{});
        }
        ExpectHolds(p, "GENDER", int32_t{1});
    });
}

TYPED_TEST(PrefsBehaviour, DeleteAllThenSaveLeavesNothing) {
    auto prefs = this->Open();
    for (int i = 0; i < 50; ++i) prefs->SetInt("key" + std::to_string(i), i);
    if constexpr (TypeParam::kPersistent) {
        ASSERT_TRUE(prefs->Save());
    }
    // No write follows, so the save inside the check has DeleteAll as its sole change. A store
    // that looked just for changed keys would skip it, and the 50 saved ones would return on
    // reopening.
    prefs->DeleteAll();
    this->CheckNowAndAfterReopen(prefs, this->dir_.path(), [](const Prefs& p) {
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(p.HasKey("key" + std::to_string(i))) << i;
    });
}

// Tests that need the file's path or act on the file, and so make sense for the SQLite store
// alone.
class SqlitePrefsTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir_.path() / "prefs.db"; }
    std::unique_ptr<Prefs> Open() { return OpenSqlitePrefs(File(), log_); }

    TempDir dir_;
    Log log_ = QuietLog();
};

TEST_F(SqlitePrefsTest, OnlySavedWritesSurviveReopening) {
    {
        auto prefs = Open();
        prefs->SetInt("kept", 1);
        prefs->SetString("changed", "before");
        prefs->SetFloat("deleted", 1.5f);
        ASSERT_TRUE(prefs->Save());

        // One change of each kind after the save: a new key, a new value, a deletion and a change
        // of type. After reopening, "kept" must be int 1 again and not float 9.0.
        prefs->SetInt("unsaved", 2);
        prefs->SetString("changed", "after");
        prefs->DeleteKey("deleted");
        prefs->SetFloat("kept", 9.0f);
    }  // closed without saving
    auto prefs = Open();
    ExpectHolds(*prefs, "kept", int32_t{1});
    ExpectHolds(*prefs, "changed", std::string("before"));
    ExpectHolds(*prefs, "deleted", 1.5f);
    ExpectHolds(*prefs, "unsaved", std::monostate{});
}

TEST_F(SqlitePrefsTest, UnsavedDeleteAllIsLostOnReopen) {
    {
        auto prefs = Open();
        prefs->SetInt("MODE", 3);
        ASSERT_TRUE(prefs->Save());
        prefs->DeleteAll();
    }
    // The block above has destroyed the first store, so this one can get its value from the file
    // alone.
    EXPECT_EQ(Open()->GetInt("MODE"), 3);
}

TEST_F(SqlitePrefsTest, SavesAfterTheFirstCarryOnlyLaterChanges) {
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        ASSERT_TRUE(prefs->Save());
        prefs->SetInt("b", 2);
        ASSERT_TRUE(prefs->Save());
        ASSERT_TRUE(prefs->Save());  // nothing new
        prefs->DeleteKey("a");
        ASSERT_TRUE(prefs->Save());
    }
    // The saves carried a=1, then b=2, then nothing, then the deletion of "a". What remains must
    // be their sum: "b" is not lost by later saves that did not mention it.
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("b"), 2);
}

TEST_F(SqlitePrefsTest, CreatesMissingParentFolders) {
    const fs::path file = dir_.path() / "a" / "b" / "prefs.db";
    {
        auto prefs = OpenSqlitePrefs(file, log_);
        prefs->SetString("PLAYERNAME", "Ada");
        ASSERT_TRUE(prefs->Save());
    }
    EXPECT_EQ(OpenSqlitePrefs(file, log_)->GetString("PLAYERNAME"), "Ada");
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(SqlitePrefsTest, ZeroLengthFileIsANewStore) {
    // SQLite itself treats an empty file as a new database, so it must be neither set aside nor
    // logged as unreadable.
    WriteBytes(File(), "");
    auto prefs = Open();
    prefs->SetInt("MODE", 2);
    ASSERT_TRUE(prefs->Save());
    EXPECT_TRUE(log_.captured().empty());
    EXPECT_TRUE(FilesStartingWith(dir_.path(), "prefs.db.unreadable-").empty());
    // The first store is still open here, so this second one shows what Save has already committed
    // to the file.
    EXPECT_EQ(Open()->GetInt("MODE"), 2);
}

TEST_F(SqlitePrefsTest, AFileThatCannotBeOpenedFailsToSaveButStillWorksInMemory) {
    fs::create_directories(File());  // a folder where the file should be
    auto prefs = Open();
    prefs->SetInt("MODE", 1);
    EXPECT_EQ(prefs->GetInt("MODE"), 1);
    EXPECT_FALSE(prefs->Save());
    // One message in total, although both the opening and the save ran into the same path.
    EXPECT_EQ(log_.CountContaining("cannot be opened"), 1);
    EXPECT_TRUE(fs::is_directory(File())) << "an unopenable path is not set aside";
}

// Writes a database at `file` through SQLite directly, for files that look like stores but
// are not ours or are damaged.
void WriteDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    // A failure here ends the helper and marks the test as failed, but the caller carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the result is checked last, so
    // that failing SQL still closes the database.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// Saves keys "key0" onwards, each holding 40 copies of one letter: key0 is all "a", key2 all "c",
// and key26 starts again at "a". The store is destroyed on return, so the caller may then change
// the file.
void WriteGoodStore(const fs::path& file, Log& log, int keys) {
    auto prefs = OpenSqlitePrefs(file, log);
    for (int i = 0; i < keys; ++i) {
        prefs->SetString("key" + std::to_string(i),
                         std::string(40, static_cast<char>('a' + i % 26)));
    }
    ASSERT_TRUE(prefs->Save());
}

// A way to produce a file that the store must refuse. The log is for cases that begin with a
// proper store, and is kept apart from the one the test inspects.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& file, Log& log)> make;
};

TEST_F(SqlitePrefsTest, UnreadableFilesAreSetAsideKeptAndReplacedByAnEmptyStore) {
    const std::vector<UnreadableCase> cases = {
        {"garbage bytes",
         [](const fs::path& file, Log&) {
             std::string junk(5000, '\0');
             // The fixed seed gives the same junk on each run, so a failure can be repeated.
             std::mt19937 rng(7);
             for (char& c : junk) c = static_cast<char>(rng());
             WriteBytes(file, junk);
         }},
        {"short text file", [](const fs::path& file, Log&) { WriteBytes(file, "MODE=1\n"); }},
        {"another program's database",
         [](const fs::path& file, Log&) {
             WriteDatabase(file, "CREATE TABLE scores(name TEXT, points INTEGER);");
         }},
        {"our table without our mark",
         [](const fs::path& file, Log&) {
             WriteDatabase(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);");
         }},
        {"a newer format version",
         [](const fs::path& file, Log& log) {
             // Starts from a store that is valid in all respects and raises its version alone, so
             // nothing else can be the cause of the refusal.
             WriteGoodStore(file, log, 1);
             WriteDatabase(file, "PRAGMA user_version = 2;");
         }},
        {"our mark but no table",
         [](const fs::path& file, Log&) {
             WriteDatabase(file,
                           "PRAGMA application_id = 1128352835; PRAGMA user_version = 1;"
                           "CREATE TABLE other(x);");
         }},
        {"our mark and a table of other columns",
         [](const fs::path& file, Log&) {
             WriteDatabase(file,
                           "PRAGMA application_id = 1128352835; PRAGMA user_version = 1;"
                           "CREATE TABLE prefs(name TEXT);");
         }},
        {"damaged pages",
         [](const fs::path& file, Log& log) {
             WriteGoodStore(file, log, 2000);
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The SQLite header
             // is the first 100 bytes, so the file still looks like a database and the damage
             // appears further in. The 2000 keys make it large enough for this.
             std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xff');
             WriteBytes(file, bytes);
         }},
    };

    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir.path() / "prefs.db";
        Log setupLog = QuietLog();
        c.make(file, setupLog);
        ASSERT_TRUE(fs::exists(file));
        // Taken before the store sees the file, to prove below that setting it aside did not
        // change a byte.
        const std::string original = ReadBytes(file);

        Log log = QuietLog();
        {
            auto prefs = OpenSqlitePrefs(file, log);
            // Two of the cases had saved "key0". It must not show through, since the replacement
            // store starts empty rather than with whatever could be rescued.
            EXPECT_FALSE(prefs->HasKey("key0"));
            EXPECT_FALSE(prefs->HasKey("odd"));
            prefs->SetInt("MODE", 1);
            EXPECT_TRUE(prefs->Save());
        }

        const auto aside = FilesStartingWith(caseDir.path(), "prefs.db.unreadable-");
        // Stops the test here if the count is wrong, because the next lines index the first
        // element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured()[0].level, LogLevel::Warning);
        // The warning has to name the new path, so that the user can find the old data.
        EXPECT_NE(log.captured()[0].text.find(aside[0].string()), std::string::npos)
            << log.captured()[0].text;

        // The fresh store at the original path is a normal one from now on.
        log.ClearCaptured();
        EXPECT_EQ(OpenSqlitePrefs(file, log)->GetInt("MODE"), 1);
        EXPECT_TRUE(log.captured().empty());
    }
}

TEST_F(SqlitePrefsTest, AMalformedRowCostsItsKeyAloneAndIsLogged) {
    struct RowCase {
        const char* name;
        const char* insert;
    };
    // Each row gives key, type and value, where type 0 is an integer, 1 a float's bit pattern and
    // 2 a text. The oversized numbers are chosen to catch truncation: 4294967297 is 2^32 + 1 and
    // would pass as 1 if cut to 32 bits, and 4294967296 would pass as 0.
    const std::vector<RowCase> cases = {
        {"a text where an integer belongs", "INSERT INTO prefs VALUES('odd', 0, 'seven');"},
        {"an integer over 32 bits", "INSERT INTO prefs VALUES('odd', 0, 4294967297);"},
        {"a float that is not a bit pattern", "INSERT INTO prefs VALUES('odd', 1, 'text');"},
        {"a float over 32 bits", "INSERT INTO prefs VALUES('odd', 1, 4294967296);"},
        {"a text that is a number", "INSERT INTO prefs VALUES('odd', 2, 12);"},
        {"an unknown type", "INSERT INTO prefs VALUES('odd', 7, 1);"},
        {"a type that is not a number", "INSERT INTO prefs VALUES('odd', 'int', 1);"},
        {"a key that is not a text", "INSERT INTO prefs VALUES(x'0102', 0, 1);"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir.path() / "prefs.db";
        Log setupLog = QuietLog();
        WriteGoodStore(file, setupLog, 3);
        WriteDatabase(file, c.insert);

        Log log = QuietLog();
        {
            auto prefs = OpenSqlitePrefs(file, log);
            EXPECT_EQ(prefs->GetString("key2"), std::string(40, 'c')) << "the others are kept";
            EXPECT_FALSE(prefs->HasKey("odd"));
            EXPECT_EQ(log.CountContaining("dropped"), 1);
            prefs->SetInt("MODE", 1);
            EXPECT_TRUE(prefs->Save());
        }
        // One bad row is not a reason to give up the file: it stays in place, unlike those in the
        // unreadable cases.
        EXPECT_TRUE(FilesStartingWith(caseDir.path(), "prefs.db.unreadable-").empty());
        // The bad row went with that save: the store opens clean from then on.
        log.ClearCaptured();
        auto reopened = OpenSqlitePrefs(file, log);
        EXPECT_EQ(reopened->GetInt("MODE"), 1);
        EXPECT_EQ(reopened->GetString("key2"), std::string(40, 'c'));
        EXPECT_TRUE(log.captured().empty());
    }
}

TEST_F(SqlitePrefsTest, FileContentsCommitWithTheKeysAndSurviveReopening) {
    Log log = QuietLog();
    const fs::path file = dir_.path() / "prefs.db";
    {
        auto prefs = OpenSqlitePrefs(file, log);
        EXPECT_FALSE(prefs->SavedFile("a.gd"));
        prefs->SetInt("MODE", 2);
        // The length is given because the content starts with a NUL byte; as a plain literal it
        // would end there and be empty.
        const std::vector<FileImage> files = {{"a.gd", std::string("\0one", 4)}, {"b.gd", "two"}};
        ASSERT_TRUE(prefs->SaveWithFiles(files));
        // The second call names "a.gd" alone. It must replace that image and leave "b.gd" from the
        // first call as it was.
        const std::vector<FileImage> later = {{"a.gd", "three"}};
        ASSERT_TRUE(prefs->SaveWithFiles(later));
    }
    auto prefs = OpenSqlitePrefs(file, log);
    EXPECT_EQ(prefs->GetInt("MODE"), 2);
    EXPECT_EQ(prefs->SavedFile("a.gd"), "three");
    EXPECT_EQ(prefs->SavedFile("b.gd"), "two");
    EXPECT_FALSE(prefs->SavedFile("c.gd"));
    EXPECT_TRUE(log.captured().empty());
}

// The state a crash-test writer saves: every key holds the same generation number.
constexpr int kCrashKeys = 200;

// Each value is derived from the number, so a mix of two saves can be recognised. Generation 3
// sets the 200 integers to 3, "genFloat" to 3.5, "genText" to "generation 3" and "odd" to 3;
// generation 4 changes them all and deletes "odd".
void WriteGeneration(Prefs& prefs, int32_t generation) {
    for (int i = 0; i < kCrashKeys; ++i) prefs.SetInt("gen" + std::to_string(i), generation);
    prefs.SetFloat("genFloat", static_cast<float>(generation) + 0.5f);
    prefs.SetString("genText", "generation " + std::to_string(generation));
    // A key that comes and goes, so that deletes are part of each save too.
    if (generation % 2 == 1) {
        prefs.SetInt("odd", generation);
    } else {
        prefs.DeleteKey("odd");
    }
}

// Returns the generation the file holds; fails the test when it is not one complete state.
int32_t CheckCompleteGeneration(const Prefs& prefs) {
    // Without "genText" no save can have completed, so none of the integers may be there either.
    // That state counts as generation 0.
    if (!prefs.HasKey("genText")) {
        for (int i = 0; i < kCrashKeys; ++i) {
            EXPECT_FALSE(prefs.HasKey("gen" + std::to_string(i))) << "partial first save";
        }
        return 0;
    }
    // One key supplies the number and the rest are measured against it, so a single key from
    // another save is enough to fail.
    const int32_t generation = prefs.GetInt("gen0");
    EXPECT_GT(generation, 0);
    for (int i = 0; i < kCrashKeys; ++i) {
        EXPECT_EQ(prefs.GetInt("gen" + std::to_string(i)), generation) << "key " << i;
    }
    EXPECT_EQ(prefs.GetFloat("genFloat"), static_cast<float>(generation) + 0.5f);
    EXPECT_EQ(prefs.GetString("genText"), "generation " + std::to_string(generation));
    EXPECT_EQ(prefs.HasKey("odd"), generation % 2 == 1);
    return generation;
}

// Never returns: saves one generation after another until the parent kills it.
[[noreturn]] void RunCrashWriter(const fs::path& file) {
    Log log;
    log.SetEchoToStderr(false);
    auto prefs = OpenSqlitePrefs(file, log);
    // Carries on from the file's last generation, or from 0 in a new one. Starting again at 1 each
    // round would make the number fall, which the parent takes for a lost save.
    int32_t generation = prefs->GetInt("gen0");
    // A bound, in case the parent never comes to kill it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        WriteGeneration(*prefs, ++generation);
        // Leaves with _exit, which skips the exit handlers copied from the parent at the fork. The
        // parent then sees a normal exit instead of a signal and reports it.
        if (!prefs->Save()) ::_exit(3);
    }
    ::_exit(0);
}

TEST_F(SqlitePrefsTest, KilledMidSaveLeavesOneCompleteEarlierState) {
    std::mt19937 rng(20240611);
    // From 0 to 20 milliseconds, so the kill may come before the store is open, during a save or
    // between two of them.
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int32_t last = 0;
    int advanced = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // No SQLite connection may be open across a fork. The store opened further down belongs to
        // the loop body, so it is closed before the next round forks.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunCrashWriter(File());

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        // Succeeds even when the writer has already ended, since its process id stays reserved
        // until waitpid. Such an early end is caught by the signal check below.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the writer is really gone, so that its file locks are released before the
        // store is opened here.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        auto prefs = Open();
        const int32_t generation = CheckCompleteGeneration(*prefs);
        // An equal number is fine: the kill may have come before a new save was complete. If the
        // last round read 12 and the writer dies while saving 16, this must read 15 in full, not
        // 12 or a mix of 15 and 16.
        EXPECT_GE(generation, last) << "a saved state was lost";
        if (generation > last) ++advanced;
        last = generation;
    }
    EXPECT_GT(advanced, 0) << "no save ever completed, so nothing was tested";
    EXPECT_TRUE(FilesStartingWith(dir_.path(), "prefs.db.unreadable-").empty());
    // The writer logs to an object of its own, so this covers the openings made here: recovering
    // from a kill must cause no message.
    EXPECT_TRUE(log_.captured().empty());
}

}  // namespace
}  // namespace calcora
