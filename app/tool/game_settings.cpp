/*
 * Loads the settings for the tool's commands, finding the assets from the running executable's
 * path and replacing an empty data folder with the default.
 */
#include "app/tool/game_settings.h"

#include "platform/data_folder.h"
#include "platform/log.h"

namespace calcora::tool {

Settings LoadGameSettings(const std::filesystem::path& dataDir) {
    Log log;
    Settings settings;
    settings.Load(FindAssetsDir("/proc/self/exe"), dataDir, log);
    return settings;
}

std::filesystem::path DataDirOrDefault(const std::filesystem::path& given) {
    return given.empty() ? DefaultDataDir() : given;
}

}  // namespace calcora::tool
