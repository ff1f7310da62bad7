#include "progress/save_load.h"

#include <filesystem>
#include <string>

#include "platform/world.h"
#include "progress/world_state.h"

namespace calcora {

namespace {

namespace fs = std::filesystem;
using Json = SaveFile::Json;

constexpr const char* kListClass = "List";

void LogDamaged(World& world, const char* file, const std::string& why) {
    world.log().Error(std::string("Save file ") + file + " " + why);
}

template <class R>
Json ListDocument(const std::vector<R>& list) {
    Json document = SaveFile::Document(kListClass);
    document["elementClass"] = R::kClassName;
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

bool HasClass(const Json& document, const char* className) {
    const auto it = document.find("class");
    return it != document.end() && it->is_string() && it->get<std::string>() == className;
}

// A damaged record becomes a default one at its place, so the stages after it keep theirs.
template <class R>
bool ReadList(World& world, const fs::path& dir, const char* file, std::vector<R>& list) {
    const SaveFile::Result read = SaveFile::Read(dir / file);
    if (read.status == SaveFile::Status::Missing) return true;
    if (read.status == SaveFile::Status::Damaged) {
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
    list = std::move(loaded);
    return intact;
}

template <class R>
bool ReadRecord(World& world, const fs::path& dir, const char* file, R& record) {
    const SaveFile::Result read = SaveFile::Read(dir / file);
    if (read.status == SaveFile::Status::Missing) return true;
    if (read.status == SaveFile::Status::Damaged) {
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

bool WriteFile(World& world, const fs::path& dir, const char* file, const Json& document) {
    std::string error;
    if (SaveFile::Write(dir / file, document, &error)) return true;
    world.log().Error(std::string("Save file ") + file + " not written: " + error);
    return false;
}

}  // namespace

SaveLoad& SaveLoad::Of(World& world) {
    return WorldState<SaveLoad>::Of(world);
}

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

bool SaveLoad::Load(World& world) {
    SaveLoad& s = Of(world);
    bool intact = true;
    if (const fs::path& dir = world.dataDir(); !dir.empty()) {
        intact &= ReadList(world, dir, kEasyFile, s.savedHighScoresEasy);
        intact &= ReadList(world, dir, kMediumFile, s.savedHighScoresMedium);
        intact &= ReadList(world, dir, kHardFile, s.savedHighScoresHard);
        intact &= ReadList(world, dir, kEndlessFile, s.savedEndless);
        intact &= ReadRecord(world, dir, kMaxStageFile, s.savedMaxlevel);
    }
    // Stage and place indexes stay in range whatever a file held.
    s.savedHighScoresEasy.resize(kStagesPerDifficulty);
    s.savedHighScoresMedium.resize(kStagesPerDifficulty);
    s.savedHighScoresHard.resize(kStagesPerDifficulty);
    s.savedEndless.resize(kLeaderboardLength);
    s.loaded_ = true;
    return intact;
}

bool SaveLoad::Save(World& world) {
    SaveLoad& s = Of(world);
    if (!s.loaded_) Load(world);
    const fs::path& dir = world.dataDir();
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool written = true;
    written &= WriteFile(world, dir, kEasyFile, ListDocument(s.savedHighScoresEasy));
    written &= WriteFile(world, dir, kMediumFile, ListDocument(s.savedHighScoresMedium));
    written &= WriteFile(world, dir, kHardFile, ListDocument(s.savedHighScoresHard));
    written &= WriteFile(world, dir, kEndlessFile, ListDocument(s.savedEndless));
    written &= WriteFile(world, dir, kMaxStageFile, RecordDocument(s.savedMaxlevel));
    return written;
}

}  // namespace calcora
