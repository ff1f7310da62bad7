/*
 * Declares the record of one leaderboard place and its JSON conversion.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/save_file.h"

namespace calcora {

// One place of the endless leaderboard.
struct LevelEndlessSaveData {
    static constexpr const char* kClassName = "LevelEndlessSaveData";

    // These defaults describe a place nobody has filled yet.
    std::string Player = "Player";
    int32_t Highscore = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    SaveFile::Json ToJson() const;
    // Nothing when one of the fields cannot be read.
    static std::optional<LevelEndlessSaveData> FromJson(const SaveFile::Json& fields,
                                                        std::string& error);
};

}  // namespace calcora
