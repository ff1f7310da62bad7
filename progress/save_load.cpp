/*
 * Keeps the player's high scores, endless list and highest stage in memory and saves them both as
 * five files and as copies inside the preferences store. Load takes each file through ReadCurrent,
 * which prefers the store's committed copy when the two differ, then normalizes the lists and
 * hands Commit to the world. Commit encodes the state, sends the changed images to the store
 * together with the keys, and only then writes the files. The onDisk_, damaged_ and newer_
 * records, filled while loading, tell Commit which files to skip, set aside or replace, so a load
 * has to come before a save.
 */
#include "progress/save_load.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/data_file.h"
#include "platform/world.h"
#include "progress/world_state.h"

namespace calcora {

namespace {

namespace fs = std::filesystem;
using Json = SaveFile::Json;

// Marks a document as a list; a single record's document carries the record's own class name in
// the same place.
constexpr const char* kListClass = "List";

void LogDamaged(World& world, const char* file, const std::string& why) {
    world.log().Error(std::string("Save file ") + file + " " + why);
}

template <class R>
Json ListDocument(const std::vector<R>& list) {
    Json document = SaveFile::Document(kListClass);
    document["elementClass"] = R::kClassName;
    // Stored apart from the items so that ReadList can notice when the two disagree. It is written
    // from an unsigned size, which is the number type ReadList asks for.
    document["count"] = list.size();
    Json items = Json::array();
    for (const R& record : list) {
        Json item = Json::object();
        item["class"] = R::kClassName;
        item["fields"] = record.ToJson();
        items.push_back(std::move(item));
    }
    document["items"] = std::move(items);
    return document;
}

template <class R>
Json RecordDocument(const R& record) {
    Json document = SaveFile::Document(R::kClassName);
    document["fields"] = record.ToJson();
    return document;
}

// A document that is not an object, or whose class is not a text, simply does not match; nothing
// is thrown.
bool HasClass(const Json& document, const char* className) {
    const auto it = document.find("class");
    return it != document.end() && it->is_string() && it->get<std::string>() == className;
}

// A damaged record becomes a default one at its place, so the stages after it keep theirs.
template <class R>
bool ReadList(World& world, const SaveFile::Result& read, const char* file, std::vector<R>& list) {
    // No file is a normal state, as on a first start: the list stays as it is, and Normalize later
    // brings it to full length.
    if (read.status == SaveFile::Status::Missing) return true;
    if (read.status != SaveFile::Status::Read) {
        LogDamaged(world, file, read.error);
        return false;
    }
    const Json& document = read.document;
    const auto element = document.find("elementClass");
    const auto items = document.find("items");
    if (!HasClass(document, kListClass) || element == document.end() || *element != R::kClassName ||
        items == document.end() || !items->is_array()) {
        LogDamaged(world, file, std::string("does not hold a list of ") + R::kClassName);
        return false;
    }
    // From here on damage costs single records, not the list. With a count of 20 and 18 items, the
    // 18 are still loaded, and the false result tells the caller that something was lost.
    bool intact = true;
    const auto count = document.find("count");
    if (count == document.end() || !count->is_number_unsigned() ||
        count->get<uint64_t>() != items->size()) {
        LogDamaged(world, file, "has a record count that does not match its records");
        intact = false;
    }
    std::vector<R> loaded;
    loaded.reserve(items->size());
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& item = (*items)[i];
        // This reason stands when the item fails before FromJson is called, which can put a more
        // exact one in its place.
        std::string error = std::string("is not a ") + R::kClassName;
        std::optional<R> record;
        if (item.is_object() && HasClass(item, R::kClassName) && item.contains("fields")) {
            record = R::FromJson(item["fields"], error);
        }
        if (!record) {
            LogDamaged(world, file, "record " + std::to_string(i) + ": " + error);
            intact = false;
        }
        loaded.push_back(record.value_or(R{}));
    }
    // The caller's list is replaced only here, so a document refused above leaves it untouched.
    list = std::move(loaded);
    return intact;
}

// Takes the record whole or not at all: on failure the caller's record keeps its value. As with
// ReadList, a missing file counts as intact.
template <class R>
bool ReadRecord(World& world, const SaveFile::Result& read, const char* file, R& record) {
    if (read.status == SaveFile::Status::Missing) return true;
    if (read.status != SaveFile::Status::Read) {
        LogDamaged(world, file, read.error);
        return false;
    }
    std::string error = std::string("does not hold a ") + R::kClassName;
    std::optional<R> loaded;
    if (HasClass(read.document, R::kClassName) && read.document.contains("fields")) {
        loaded = R::FromJson(read.document["fields"], error);
    }
    if (!loaded) {
        LogDamaged(world, file, error);
        return false;
    }
    record = *loaded;
    return true;
}

// A stage has 0 to 3 stars; more would count past every total and achievement.
void ClampStars(World& world, const char* file, std::vector<LevelHighscoreSaveData>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        int32_t& stars = list[i].Stars;
        if (stars >= 0 && stars <= 3) continue;
        // For example, 7 stars are read as 3 and -1 as 0.
        const int32_t clamped = std::clamp(stars, 0, 3);
        world.log().Warning(std::string("Save file ") + file + " record " + std::to_string(i) +
                            ": " + std::to_string(stars) + " stars, read as " +
                            std::to_string(clamped));
        stars = clamped;
    }
}

// Load uses these names to clear leftover temporaries. A new save file has to be added here as
// well as in Load, Images and Decode.
const std::vector<std::string>& FileNames() {
    static const std::vector<std::string> names{SaveLoad::kEasyFile, SaveLoad::kMediumFile,
                                                SaveLoad::kHardFile, SaveLoad::kEndlessFile,
                                                SaveLoad::kMaxStageFile};
    return names;
}

}  // namespace

SaveLoad& SaveLoad::Of(World& world) {
    return WorldState<SaveLoad>::Of(world);
}

// Points at the live list, so changes made through it go into the next save. The result is null
// for a difficulty outside 0 to 2, and references to single records do not outlast a Load, which
// replaces the contents.
std::vector<LevelHighscoreSaveData>* SaveLoad::HighScores(int difficulty) {
    switch (difficulty) {
        case 0:
            return &savedHighScoresEasy;
        case 1:
            return &savedHighScoresMedium;
        case 2:
            return &savedHighScoresHard;
        default:
            return nullptr;
    }
}

// Picks the bytes to load from two sources, the file and the copy the store last committed, and
// notes in onDisk_, damaged_ or newer_ what Commit needs to know about the file.
SaveFile::Result SaveLoad::ReadCurrent(World& world, const char* file) {
    const fs::path path = world.dataDir() / file;
    SaveFile::Result disk = SaveFile::Read(path);
    if (disk.status == SaveFile::Status::Newer) {
        // Neither read nor ever written over: the newer game's progress stays as it left it.
        newer_.insert(file);
        return disk;
    }
    const std::optional<std::string> committed = world.prefs().SavedFile(file);
    // True when the file is missing, damaged or just different. The store's copy then wins if it
    // decodes, even over a file that is readable itself; if it does not decode, the file's own
    // result is used.
    const bool behind =
        committed && (disk.status != SaveFile::Status::Read || disk.bytes != *committed);
    if (behind) {
        SaveFile::Result ahead = SaveFile::Decode(*committed);
        if (ahead.status == SaveFile::Status::Read) {
            // The store committed a save whose file a crash kept from being renamed in place:
            // the store's copy is the one in step with the keys.
            if (disk.status == SaveFile::Status::Damaged) SetAside(world, file, "damaged");
            std::string error;
            if (WriteFileAtomically(path, *committed, &error)) {
                // Recorded only after a successful write. If the write fails, the copy is still
                // loaded, but without this entry Commit sees the file as changed and tries again.
                onDisk_[file] = *committed;
                world.log().Info(std::string("Save file ") + file +
                                 " brought up to date from the preferences store");
            } else {
                world.log().Error(std::string("Save file ") + file + " not written: " + error);
            }
            return ahead;
        }
    }
    // Remembers the exact bytes, so that Commit can skip a file whose new image is the same.
    if (disk.status == SaveFile::Status::Read) onDisk_[file] = disk.bytes;
    if (disk.status == SaveFile::Status::Damaged) damaged_.insert(file);
    return disk;
}

// Moves the file away under a tagged name so that its old contents survive the write that follows.
// A failure is logged and not returned, so callers carry on either way.
void SaveLoad::SetAside(World& world, const std::string& file, const char* tag) {
    std::string error;
    const fs::path aside = SetFileAside(world.dataDir() / file, tag, &error);
    if (aside.empty()) {
        world.log().Error("Save file " + file + " could not be set aside: " + error);
        return;
    }
    world.log().Warning("Save file " + file + " set aside as " + aside.filename().string());
}

template <class R>
bool SaveLoad::LoadList(World& world, const char* file, std::vector<R>& list) {
    const SaveFile::Result read = ReadCurrent(world, file);
    const bool intact = ReadList(world, read, file, list);
    // A file that lost records to damage is kept as it was before anything replaces it.
    if (!intact && read.status == SaveFile::Status::Read && onDisk_[file] == read.bytes) {
        // The comparison makes sure that the bytes which lost records are the ones in the file.
        // When they came from the store and could not be written, the file holds something else
        // and is not marked here.
        damaged_.insert(file);
    }
    return intact;
}

// Returns false when anything was lost, yet the state is usable either way, because Normalize
// fills the gaps with default records. Without a data directory nothing is read and only that step
// runs.
bool SaveLoad::Load(World& world) {
    SaveLoad& s = Of(world);
    bool intact = true;
    if (const fs::path& dir = world.dataDir(); !dir.empty()) {
        if (!s.loaded_) RemoveStaleTemporaries(dir, FileNames());
        // Rebuilt from scratch by the reads below, so a repeated Load does not act on what an
        // earlier one found.
        s.onDisk_.clear();
        s.damaged_.clear();
        s.newer_.clear();
        // The &= does not cut the evaluation short, so a damaged file does not keep the ones after
        // it from loading.
        intact &= s.LoadList(world, kEasyFile, s.savedHighScoresEasy);
        intact &= s.LoadList(world, kMediumFile, s.savedHighScoresMedium);
        intact &= s.LoadList(world, kHardFile, s.savedHighScoresHard);
        intact &= s.LoadList(world, kEndlessFile, s.savedEndless);
        const SaveFile::Result max = s.ReadCurrent(world, kMaxStageFile);
        if (!ReadRecord(world, max, kMaxStageFile, s.savedMaxlevel)) {
            intact = false;
            // ReadCurrent marks only files that do not decode. This one decoded but held no usable
            // record, so it is marked here, to be set aside before the next write.
            if (max.status == SaveFile::Status::Read) s.damaged_.insert(kMaxStageFile);
        }
    }
    s.Normalize(world);
    // Handed over only after the first load has filled the lists, so that a commit the world
    // triggers does not put empty defaults over progress that was never read.
    if (!s.loaded_) world.SetCommit([&world] { return Commit(world); });
    s.loaded_ = true;
    return intact;
}

// Encodes the whole state each time; Commit compares the result with onDisk_ to find what changed,
// so the names here must match the ones used for loading.
std::vector<FileImage> SaveLoad::Images(World& world) {
    const SaveLoad& s = Of(world);
    return {
        {kEasyFile, SaveFile::Encode(ListDocument(s.savedHighScoresEasy))},
        {kMediumFile, SaveFile::Encode(ListDocument(s.savedHighScoresMedium))},
        {kHardFile, SaveFile::Encode(ListDocument(s.savedHighScoresHard))},
        {kEndlessFile, SaveFile::Encode(ListDocument(s.savedEndless))},
        {kMaxStageFile, SaveFile::Encode(RecordDocument(s.savedMaxlevel))},
    };
}

// The reverse of one entry of Images. An unknown file name matches no branch and gives false.
// onDisk_ is left alone, so the next Commit sees the difference and writes the file.
bool SaveLoad::Decode(World& world, std::string_view file, std::string_view bytes) {
    SaveLoad& s = Of(world);
    const SaveFile::Result read = SaveFile::Decode(bytes);
    bool intact = false;
    if (file == kEasyFile) intact = ReadList(world, read, kEasyFile, s.savedHighScoresEasy);
    if (file == kMediumFile) intact = ReadList(world, read, kMediumFile, s.savedHighScoresMedium);
    if (file == kHardFile) intact = ReadList(world, read, kHardFile, s.savedHighScoresHard);
    if (file == kEndlessFile) intact = ReadList(world, read, kEndlessFile, s.savedEndless);
    if (file == kMaxStageFile) intact = ReadRecord(world, read, kMaxStageFile, s.savedMaxlevel);
    s.Normalize(world);
    return intact;
}

void SaveLoad::Normalize(World& world) {
    // Clamping comes before the resize below, so the records that resize adds are plain defaults
    // and cause no warnings.
    ClampStars(world, kEasyFile, savedHighScoresEasy);
    ClampStars(world, kMediumFile, savedHighScoresMedium);
    ClampStars(world, kHardFile, savedHighScoresHard);
    // Stage and place indexes stay in range whatever a file held.
    savedHighScoresEasy.resize(kStagesPerDifficulty);
    savedHighScoresMedium.resize(kStagesPerDifficulty);
    savedHighScoresHard.resize(kStagesPerDifficulty);
    savedEndless.resize(kLeaderboardLength);
}

bool SaveLoad::Save(World& world) {
    // Saving without a load would encode lists that were never filled from the files, so the load
    // is made up for first.
    if (!Of(world).loaded_) Load(world);
    return world.SaveProgress();
}

bool SaveLoad::Commit(World& world) {
    SaveLoad& s = Of(world);
    const fs::path& dir = world.dataDir();
    // Without a data directory there are no files to keep in step, so only the keys are saved.
    if (dir.empty()) return world.prefs().Save();
    std::vector<FileImage> changed;
    for (FileImage& image : Images(world)) {
        // Also keeps the image out of the store, so this version's state replaces neither copy of
        // a newer game's file.
        if (s.newer_.contains(image.name)) continue;
        const auto known = s.onDisk_.find(image.name);
        if (known != s.onDisk_.end() && known->second == image.bytes) continue;
        changed.push_back(std::move(image));
    }
    // The store first: once it has committed, a crash before the files are in place is made
    // good from it at the next start, so the keys and the files never tell different stories.
    if (!world.prefs().SaveWithFiles(changed)) {
        world.log().Error("Progress could not be saved: the preferences store did not commit");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool written = true;
    // Written without flushes: the store's commit above is what makes the save durable. Should
    // a crash of the machine lose a file's new bytes or its rename, the store's copy brings the
    // file up to date at the next start.
    for (const FileImage& image : changed) {
        // Erasing the mark first means a damaged file is set aside once; later commits replace the
        // good file written here in the usual way.
        if (s.damaged_.erase(image.name) > 0) s.SetAside(world, image.name, "damaged");
        std::string error;
        if (WriteFileAtomically(dir / image.name, image.bytes, &error, false)) {
            s.onDisk_[image.name] = image.bytes;
        } else {
            // onDisk_ keeps its old entry, or none, so the next Commit counts this file as changed
            // and writes it again. The loop goes on, so one failed file does not hold back the
            // others.
            world.log().Error("Save file " + image.name + " not written: " + error);
            written = false;
        }
    }
    return written;
}

}  // namespace calcora
