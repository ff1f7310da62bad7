#pragma once

#include <filesystem>

namespace calcora {

// Where the game keeps its preferences, save files and log: $XDG_DATA_HOME/calcora, else
// ~/.local/share/calcora, else a folder under the system's temporary folder.
std::filesystem::path DefaultDataDir();

// The content folder: $CALCORA_ASSETS, else the installed share folder next to the executable,
// else the source tree's assets folder that the build knows.
std::filesystem::path FindAssetsDir(const std::filesystem::path& executable);

}  // namespace calcora
