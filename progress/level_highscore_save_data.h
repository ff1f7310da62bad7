#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/save_file.h"

namespace calcora {

// The best result of one story stage.
struct LevelHighscoreSaveData {
    static constexpr const char* kClassName = "LevelHighscoreSaveData";

    int32_t Highscore = 0;
    int32_t Minutes = 0;  // of the run that set the best score
    int32_t Seconds = 0;
    int32_t Stars = 0;  // 0 to 3; 0: never cleared

    SaveFile::Json ToJson() const;
    static std::optional<LevelHighscoreSaveData> FromJson(const SaveFile::Json& fields,
                                                          std::string& error);
};

}  // namespace calcora
