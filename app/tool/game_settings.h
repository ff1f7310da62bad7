#pragma once

#include <filesystem>

#include "platform/settings.h"

namespace calcora::tool {

// The settings as the game reads them: the shipped assets/settings.json, then the data folder's
// settings.json key by key. Problems reading either go to stderr.
Settings LoadGameSettings(const std::filesystem::path& dataDir);

// The data folder given on the command line, else the game's default one.
std::filesystem::path DataDirOrDefault(const std::filesystem::path& given);

}  // namespace calcora::tool
