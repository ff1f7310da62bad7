#pragma once

#include <vector>

#include "progress/level_endless_save_data.h"
#include "progress/level_highscore_save_data.h"
#include "progress/max_stage.h"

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

    // Reads each file that exists in place of its records. A damaged file is logged with its
    // name and the reason and leaves its records as they were; the other files are still read.
    // Lists come out with 8 stages and 10 places, defaults filling what no file gave.
    // False when any file was damaged.
    static bool Load(World& world);
    // Writes all five files; a file that cannot be written is logged and keeps its old content.
    // Records never loaded in this World are loaded first, so a save cannot wipe the files.
    // False when any file was not written.
    static bool Save(World& world);

    // The stage list of a difficulty (0 Easy, 1 Medium, 2 Hard); nothing for another value.
    std::vector<LevelHighscoreSaveData>* HighScores(int difficulty);

    // File names in the data folder, in the order they are read and written.
    static constexpr const char* kEasyFile = "LevelHighscoreSaveDataEasy.gd";
    static constexpr const char* kMediumFile = "LevelHighscoreSaveDataMedium.gd";
    static constexpr const char* kHardFile = "LevelHighscoreSaveDataHard.gd";
    static constexpr const char* kEndlessFile = "LevelEndlessSaveData.gd";
    static constexpr const char* kMaxStageFile = "MaxStage.gd";

  private:
    bool loaded_ = false;
};

}  // namespace calcora
