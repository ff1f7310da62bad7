#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"
#include "progress/level_endless_save_data.h"
#include "progress/level_highscore_save_data.h"
#include "progress/max_stage.h"
#include "progress/save_file.h"

namespace calcora {

class World;

// The high scores of the story stages and the endless leaderboard, kept for the whole run of a
// World and written to five files in its data folder. With no data folder they live in memory
// only.
class SaveLoad {
  public:
    static constexpr const char* kStateName = "SaveLoad";
    static constexpr size_t kStagesPerDifficulty = 8;
    static constexpr size_t kLeaderboardLength = 10;

    std::vector<LevelHighscoreSaveData> savedHighScoresEasy;
    std::vector<LevelHighscoreSaveData> savedHighScoresMedium;
    std::vector<LevelHighscoreSaveData> savedHighScoresHard;
    std::vector<LevelEndlessSaveData> savedEndless;
    MaxStage savedMaxlevel;

    // The World's records, empty until the first Load.
    static SaveLoad& Of(World& world);

    // Reads each file that exists in place of its records; where the preference store holds a
    // later content than the file (a crash between the two), the file is brought up to it. A
    // damaged file is logged with its name and the reason and leaves its records as they were; the
    // other files are still read. Lists come out with 8 stages and 10 places, defaults filling what
    // no file gave. False when any file was damaged.
    static bool Load(World& world);
    // Commits the preference store and the five files together (World::SaveProgress: at the
    // end of the frame when called in one, so that everything a stage clear changes lands as
    // one step). Records never loaded in this World are loaded first, so a save cannot wipe the
    // files. False when the store or a file could not be written.
    static bool Save(World& world);
    // The commit itself: the store with the new content of each file whose content changed,
    // then those files. A damaged file is set aside before it is replaced; a file of a newer
    // format is never written over.
    static bool Commit(World& world);

    // The five files' contents as the records stand.
    static std::vector<FileImage> Images(World& world);
    // Reads one file's bytes into the records, as Load reads the file (no disk, no store);
    // false when they were damaged.
    static bool Decode(World& world, std::string_view file, std::string_view bytes);

    // The stage list of a difficulty (0 Easy, 1 Medium, 2 Hard); nothing for another value.
    std::vector<LevelHighscoreSaveData>* HighScores(int difficulty);

    // File names in the data folder, in the order they are read and written.
    static constexpr const char* kEasyFile = "LevelHighscoreSaveDataEasy.gd";
    static constexpr const char* kMediumFile = "LevelHighscoreSaveDataMedium.gd";
    static constexpr const char* kHardFile = "LevelHighscoreSaveDataHard.gd";
    static constexpr const char* kEndlessFile = "LevelEndlessSaveData.gd";
    static constexpr const char* kMaxStageFile = "MaxStage.gd";

  private:
    void Normalize(World& world);
    SaveFile::Result ReadCurrent(World& world, const char* file);
    template <class R>
    bool LoadList(World& world, const char* file, std::vector<R>& list);
    void SetAside(World& world, const std::string& file, const char* tag);

    bool loaded_ = false;
    // What each file is known to hold on the disk: a file is written only when that changes.
    std::map<std::string, std::string, std::less<>> onDisk_;
    // Files that could not be read whole, set aside before they are replaced.
    std::set<std::string, std::less<>> damaged_;
    // Files of a newer format, never written over.
    std::set<std::string, std::less<>> newer_;
};

}  // namespace calcora
