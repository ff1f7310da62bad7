/*
 * Runs the record store against real files in a scratch folder. One World stands for one run of
 * the game: a first World writes distinct values, the test then edits or replaces a file on disk,
 * and a World over the same folder loads it again. The tests compare the returned bool, the
 * records in memory and the captured log, which together show that trouble with one file leaves
 * the others alone. Load gives the lists their lengths, so it must run before a list is indexed.
 * The last two tests use Worlds without a folder.
 */
#include "progress/save_load.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/world.h"
#include "progress/save_file.h"
#include "progress/store_fixture.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using Json = SaveFile::Json;
using store_test::MakeWorld;
using store_test::ScratchDir;

const char* const kFiles[] = {SaveLoad::kEasyFile, SaveLoad::kMediumFile, SaveLoad::kHardFile,
                              SaveLoad::kEndlessFile, SaveLoad::kMaxStageFile};

// Binary mode keeps the CBOR bytes unchanged. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Copies the encoded bytes by range, so zero bytes inside the document survive in the string.
std::string Cbor(const Json& document) {
    const auto bytes = Json::to_cbor(document);
    return std::string(bytes.begin(), bytes.end());
}

// Fills every record with values that tell the records apart.
void FillDistinct(SaveLoad& s) {
    // The lists are indexed, not grown, so the caller must have given them 8 entries each and the
    // endless list 10. Scores encode both indexes: difficulty 2, entry 7 gets 2 * 1000 + 7 * 100 =
    // 2700, the number later tests look for.
    for (int d = 0; d < 3; ++d) {
        auto& list = *s.HighScores(d);
        for (int i = 0; i < 8; ++i) list[i] = {d * 1000 + i * 100, i, 59 - i, i % 4};
    }
    for (int i = 0; i < 10; ++i) s.savedEndless[i] = {"P" + std::to_string(i), i * 10, i, i + 1};
    s.savedMaxlevel = {3, 2, 1};
}

class SaveLoadTest : public ::testing::Test {
  protected:
    // Must stay above world_: members are built in this order, so the path exists when the World
    // is made, and the World is destroyed before the folder object.
    ScratchDir dir_;
    std::unique_ptr<World> world_ = MakeWorld(dir_.path());
    World& w() { return *world_; }

    // Writes a full set of files through a first World, as an earlier run would have.
    void WriteEarlierRun() {
        auto earlier = MakeWorld(dir_.path());
        // Loading first sizes the lists that FillDistinct indexes; with no files yet it yields
        // default records.
        SaveLoad::Load(*earlier);
        FillDistinct(SaveLoad::Of(*earlier));
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(SaveLoad::Save(*earlier));
    }
};

TEST_F(SaveLoadTest, NoFilesGiveDefaults) {
    EXPECT_TRUE(SaveLoad::Of(w()).savedHighScoresEasy.empty()) << "empty before the first load";
    // A missing file is a normal first start: Load still returns true and, as checked at the end,
    // logs nothing.
    EXPECT_TRUE(SaveLoad::Load(w()));
    SaveLoad& s = SaveLoad::Of(w());
    for (int d = 0; d < 3; ++d) {
        ASSERT_EQ(s.HighScores(d)->size(), 8u);
        for (const auto& r : *s.HighScores(d)) {
            EXPECT_EQ(r.Highscore + r.Minutes + r.Seconds + r.Stars, 0);
        }
    }
    ASSERT_EQ(s.savedEndless.size(), 10u);
    for (const auto& r : s.savedEndless) EXPECT_EQ(r.Player, "Player");
    // The difficulties are 0 to 2; an index past them gives null, not a fallback list.
    EXPECT_EQ(s.HighScores(3), nullptr);
    EXPECT_TRUE(w().log().captured().empty());
}

TEST_F(SaveLoadTest, FilesRoundTrip) {
    WriteEarlierRun();
    for (const char* file : kFiles) EXPECT_TRUE(fs::exists(dir_.path() / file)) << file;
    ASSERT_TRUE(SaveLoad::Load(w()));
    // This object has not been through Load, so its lists are empty and must be sized by hand
    // before they are filled.
    SaveLoad expected;
    expected.savedHighScoresEasy.resize(8);
    expected.savedHighScoresMedium.resize(8);
    expected.savedHighScoresHard.resize(8);
    expected.savedEndless.resize(10);
    FillDistinct(expected);
    SaveLoad& s = SaveLoad::Of(w());
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < 8; ++i) {
            const auto& a = (*s.HighScores(d))[i];
            const auto& b = (*expected.HighScores(d))[i];
            // Comparing the JSON form covers each field that is written to disk in one check.
            EXPECT_EQ(a.ToJson(), b.ToJson()) << d << "/" << i;
        }
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.savedEndless[i].ToJson(), expected.savedEndless[i].ToJson());
    EXPECT_EQ(s.savedMaxlevel.ToJson(), expected.savedMaxlevel.ToJson());
}

TEST_F(SaveLoadTest, FileNamesTheClassFieldsAndFormat) {
    WriteEarlierRun();
    const std::string bytes = ReadBytes(dir_.path() / SaveLoad::kEasyFile);
    const Json list = Json::from_cbor(bytes);
    EXPECT_EQ(list["format"], SaveFile::kFormat);
    EXPECT_EQ(list["elementClass"], "LevelHighscoreSaveData");
    EXPECT_EQ(list["count"], 8);
    // Entry 1 is used because its score is 100; entry 0 scores 0, which a default record would
    // match too.
    const Json& first = list["items"][1];
    EXPECT_EQ(first["class"], "LevelHighscoreSaveData");
    std::vector<std::string> names;
    for (const auto& [name, value] : first["fields"].items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Highscore", "Minutes", "Seconds", "Stars"}));
    EXPECT_EQ(first["fields"]["Highscore"], 100);

    const Json max = Json::from_cbor(ReadBytes(dir_.path() / SaveLoad::kMaxStageFile));
    EXPECT_EQ(max["class"], "MaxStage");
    EXPECT_EQ(max["fields"]["nMaxStageEasy"], 3);
    // The temporary name must be gone once a save has succeeded.
    EXPECT_FALSE(fs::exists(dir_.path() / (std::string(SaveLoad::kEasyFile) + ".tmp")));
}

TEST_F(SaveLoadTest, DamagedFileIsLoggedAndTheOthersStillRead) {
    WriteEarlierRun();
    const std::string good = ReadBytes(dir_.path() / SaveLoad::kEasyFile);
    // A well-formed document of another class, so it gets as far as the check on what the file
    // holds.
    Json wrongClass = SaveFile::Document("MaxStage");
    wrongClass["fields"] = MaxStage{}.ToJson();
    Json newer = Json::from_cbor(good);
    // The expected message names format 2, so this case relies on kFormat being 1 and its text
    // must change when the format does.
    newer["format"] = SaveFile::kFormat + 1;
    Json noFormat = Json::from_cbor(good);
    noFormat.erase("format");
    // Each row spoils the Easy file in one way and gives the words that must follow the file name
    // in the log. A document has to fill the file exactly: one byte less or one byte more is
    // refused like a half file. An empty file is an error, unlike a missing one.
    const struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "is not a CBOR document"},
        {"one byte short", good.substr(0, good.size() - 1), "is not a CBOR document"},
        {"garbled", std::string(64, '\xAB'), "is not a CBOR document"},
        {"trailing bytes", good + "x", "is not a CBOR document"},
        {"empty", "", "is empty"},
        {"huge declared map", std::string("\xBB\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9),
         "is not a CBOR document"},
        {"huge declared list", std::string("\x9B\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9),
         "is not a CBOR document"},
        {"deeply nested", std::string(5000, '\x81') + std::string(1, '\x00'), "nests too deeply"},
        {"wrong class", Cbor(wrongClass), "does not hold a list of LevelHighscoreSaveData"},
        {"newer format", Cbor(newer), "was written by a newer version of the game (format 2)"},
        {"no format", Cbor(noFormat), "has no format version"},
        {"not an object", Cbor(Json::array({1, 2})), "holds no record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.Write(SaveLoad::kEasyFile, c.bytes);
        // A fresh World per case starts with empty lists and its own log, so the count of 1 below
        // belongs to this case alone.
        auto world = MakeWorld(dir_.path());
        EXPECT_FALSE(SaveLoad::Load(*world));
        EXPECT_EQ(world->log().CountContaining(std::string("Save file ") + SaveLoad::kEasyFile +
                                               " " + c.reason),
                  1);
        SaveLoad& s = SaveLoad::Of(*world);
        // The damaged list is as it was in memory (empty, so defaults); the files after it
        // were still read.
        ASSERT_EQ(s.savedHighScoresEasy.size(), 8u);
        // Entry 1 would hold 100 if anything had been read from the damaged file, so 0 proves that
        // the defaults were used.
        EXPECT_EQ(s.savedHighScoresEasy[1].Highscore, 0);
        EXPECT_EQ(s.savedHighScoresMedium[1].Highscore, 1100);
        EXPECT_EQ(s.savedHighScoresHard[7].Highscore, 2700);
        EXPECT_EQ(s.savedEndless[3].Player, "P3");
        EXPECT_EQ(s.savedMaxlevel.nMaxStageEasy, 3);
        world->Tick(1.0f / 60.0f);  // the game goes on
    }
}

// Here the same World loads twice. The second Load fails on the Hard file and must leave the list
// from the first one, not reset it to defaults as happens in a World that had nothing in memory.
TEST_F(SaveLoadTest, DamagedFileKeepsTheListInMemory) {
    WriteEarlierRun();
    ASSERT_TRUE(SaveLoad::Load(w()));
    dir_.Write(SaveLoad::kHardFile, "not a save file");
    EXPECT_FALSE(SaveLoad::Load(w()));
    EXPECT_EQ(SaveLoad::Of(w()).savedHighScoresHard[7].Highscore, 2700);
}

TEST_F(SaveLoadTest, DamagedRecordsBecomeDefaultsAndTheRestAreKept) {
    WriteEarlierRun();
    Json list = Json::from_cbor(ReadBytes(dir_.path() / SaveLoad::kMediumFile));
    // Four records are spoiled, each in a different way: wrong type, wrong class, value too large,
    // field missing.
    list["items"][2]["fields"]["Stars"] = "three";
    list["items"][4]["class"] = "Something";
    // 1 << 40 is 1099511627776, a valid whole number in the file but far outside a 32-bit int.
    list["items"][5]["fields"]["Highscore"] = 1LL << 40;
    list["items"][6]["fields"].erase("Minutes");
    dir_.Write(SaveLoad::kMediumFile, Cbor(list));
    EXPECT_FALSE(SaveLoad::Load(w()));
    const auto& medium = SaveLoad::Of(w()).savedHighScoresMedium;
    // One bad field costs the whole record: entry 2 has only its Stars spoiled, yet its score
    // reads 0 instead of 1200. Entries 0, 1, 3 and 7 keep theirs.
    const int expected[] = {1000, 1100, 0, 1300, 0, 0, 0, 1700};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(medium[i].Highscore, expected[i]) << i;
    const std::string prefix = std::string("Save file ") + SaveLoad::kMediumFile + " record ";
    EXPECT_EQ(w().log().CountContaining(prefix + "2: field Stars is not a whole number"), 1);
    EXPECT_EQ(w().log().CountContaining(prefix + "4: is not a LevelHighscoreSaveData"), 1);
    EXPECT_EQ(w().log().CountContaining(prefix + "5: field Highscore is out of range"), 1);
    EXPECT_EQ(w().log().CountContaining(prefix + "6: field Minutes is missing"), 1);
}

// A list of another length is not damage: Load returns true, fills a short list up with defaults
// and cuts a long one.
TEST_F(SaveLoadTest, ListsComeOutWithTheirLength) {
    Json shortList = SaveFile::Document("List");
    shortList["elementClass"] = "LevelEndlessSaveData";
    shortList["count"] = 2;
    shortList["items"] = Json::array();
    for (int i = 0; i < 2; ++i) {
        shortList["items"].push_back(
            {{"class", "LevelEndlessSaveData"},
             {"fields", LevelEndlessSaveData{"A" + std::to_string(i), 5, 0, 0}.ToJson()}});
    }
    dir_.Write(SaveLoad::kEndlessFile, Cbor(shortList));
    Json longList = Json::from_cbor(Cbor(shortList));
    longList["elementClass"] = "LevelHighscoreSaveData";
    // The count has to agree with the items, since a mismatch is reported and would make Load
    // return false.
    longList["count"] = 12;
    longList["items"] = Json::array();
    for (int i = 0; i < 12; ++i) {
        longList["items"].push_back({{"class", "LevelHighscoreSaveData"},
                                     {"fields", LevelHighscoreSaveData{i, 0, 0, 1}.ToJson()}});
    }
    dir_.Write(SaveLoad::kEasyFile, Cbor(longList));
    EXPECT_TRUE(SaveLoad::Load(w()));
    SaveLoad& s = SaveLoad::Of(w());
    ASSERT_EQ(s.savedEndless.size(), 10u);
    EXPECT_EQ(s.savedEndless[1].Player, "A1");
    // Entries 0 and 1 come from the file; from 2 on the list is padded with the default name.
    EXPECT_EQ(s.savedEndless[2].Player, "Player");
    ASSERT_EQ(s.savedHighScoresEasy.size(), 8u);
    // Of the twelve records the first eight stay, so the last one kept scores 7.
    EXPECT_EQ(s.savedHighScoresEasy[7].Highscore, 7);
}

TEST_F(SaveLoadTest, CountMismatchIsLoggedButTheRecordsAreKept) {
    WriteEarlierRun();
    Json list = Json::from_cbor(ReadBytes(dir_.path() / SaveLoad::kEasyFile));
    // The file still holds 8 items. The stated count is only checked, so all 8 are read although
    // Load reports failure.
    list["count"] = 9;
    dir_.Write(SaveLoad::kEasyFile, Cbor(list));
    EXPECT_FALSE(SaveLoad::Load(w()));
    EXPECT_EQ(w().log().CountContaining("record count that does not match"), 1);
    EXPECT_EQ(SaveLoad::Of(w()).savedHighScoresEasy[7].Highscore, 700);
}

TEST_F(SaveLoadTest, FailedWriteKeepsTheOldFile) {
    WriteEarlierRun();
    const std::string before = ReadBytes(dir_.path() / SaveLoad::kEasyFile);
    // Every name this process could give the Easy file's temporary file is taken (by a
    // folder that is not empty, which no clean-up removes), so the new file cannot be made.
    for (int n = 0; n < 1000; ++n) {
        dir_.Write(std::string(SaveLoad::kEasyFile) + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(n) + "/x",
                   "x");
    }
    ASSERT_TRUE(SaveLoad::Load(w()));
    // Both lists change, so the test can tell the file that could not be replaced from one that
    // could.
    SaveLoad::Of(w()).savedHighScoresEasy[0].Highscore = 12345;
    SaveLoad::Of(w()).savedHighScoresMedium[0].Highscore = 54321;
    // One file that cannot be written makes the whole result false, but Save goes on to the rest.
    EXPECT_FALSE(SaveLoad::Save(w()));
    EXPECT_EQ(w().log().CountContaining(std::string("Save file ") + SaveLoad::kEasyFile +
                                        " not written: cannot create the temporary file"),
              1);
    EXPECT_EQ(ReadBytes(dir_.path() / SaveLoad::kEasyFile), before);
    // The other files were still written.
    auto later = MakeWorld(dir_.path());
    SaveLoad::Load(*later);
    EXPECT_EQ(SaveLoad::Of(*later).savedHighScoresMedium[0].Highscore, 54321);
}

TEST_F(SaveLoadTest, LeftoverTemporaryFileFromACrashIsIgnored) {
    WriteEarlierRun();
    // This plain name carries no process id or number, unlike the names blocked in the test above.
    // Load must not read it, and the next Save removes it.
    dir_.Write(std::string(SaveLoad::kEasyFile) + ".tmp", "half a fi");
    EXPECT_TRUE(SaveLoad::Load(w()));
    EXPECT_EQ(SaveLoad::Of(w()).savedHighScoresEasy[7].Highscore, 700);
    EXPECT_TRUE(SaveLoad::Save(w()));
    EXPECT_FALSE(fs::exists(dir_.path() / (std::string(SaveLoad::kEasyFile) + ".tmp")));
}

TEST_F(SaveLoadTest, SaveBeforeAnyLoadDoesNotWipeTheFiles) {
    WriteEarlierRun();
    // This World has not loaded, so its lists are empty. Save reports success yet must leave the
    // files as they are, or an early save would replace real records with nothing.
    EXPECT_TRUE(SaveLoad::Save(w()));
    auto later = MakeWorld(dir_.path());
    SaveLoad::Load(*later);
    EXPECT_EQ(SaveLoad::Of(*later).savedHighScoresHard[7].Highscore, 2700);
}

TEST(SaveLoadMemoryTest, WithoutADataFolderNothingIsWritten) {
    auto world = MakeWorld();
    EXPECT_TRUE(SaveLoad::Load(*world));
    SaveLoad::Of(*world).savedHighScoresEasy[0].Highscore = 5;
    EXPECT_TRUE(SaveLoad::Save(*world));
    // With no file to read, a second Load keeps the 5 set in memory instead of resetting it.
    EXPECT_TRUE(SaveLoad::Load(*world));
    EXPECT_EQ(SaveLoad::Of(*world).savedHighScoresEasy[0].Highscore, 5);
}

TEST(SaveLoadMemoryTest, RecordsOutliveScenesAndStayPerWorld) {
    auto a = MakeWorld();
    auto b = MakeWorld();
    SaveLoad::Load(*a);
    SaveLoad::Load(*b);
    SaveLoad::Of(*a).savedHighScoresEasy[0].Highscore = 7;
    // The records belong to the World, not to its scene objects, so dropping those must not touch
    // them.
    a->UnloadSceneObjects();
    EXPECT_EQ(SaveLoad::Of(*a).savedHighScoresEasy[0].Highscore, 7);
    EXPECT_EQ(SaveLoad::Of(*b).savedHighScoresEasy[0].Highscore, 0);
}

}  // namespace
}  // namespace calcora
