/*
 * Picks folders by trying candidates in a fixed order, where an environment variable set to an
 * empty string counts as unset.
 */
#include "platform/data_folder.h"

#include <cstdlib>

namespace calcora {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "calcora";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "calcora";
    }
    return std::filesystem::temp_directory_path() / "calcora";
}

std::filesystem::path FindAssetsDir(const std::filesystem::path& executable) {
    if (const char* env = std::getenv("CALCORA_ASSETS"); env && *env) return env;
    std::error_code ec;
    // Symbolic links are resolved first, so starting through a link still leads to the real
    // program's neighbour: /opt/game/bin/calcora gives /opt/game/bin/../share/calcora/assets.
    const auto installed = std::filesystem::weakly_canonical(executable, ec).parent_path() / ".." /
                           "share" / "calcora" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return CALCORA_SOURCE_ASSETS;
}

}  // namespace calcora
