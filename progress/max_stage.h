#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/save_file.h"

namespace calcora {

// The furthest story stage reached on each difficulty.
struct MaxStage {
    static constexpr const char* kClassName = "MaxStage";

    int32_t nMaxStageEasy = 0;
    int32_t nMaxStageMedium = 0;
    int32_t nMaxStageHard = 0;

    SaveFile::Json ToJson() const;
    static std::optional<MaxStage> FromJson(const SaveFile::Json& fields, std::string& error);
};

}  // namespace calcora
