#include "app/game_world.h"

#include "menus/game_clips.h"
#include "platform/data_folder.h"
#include "scenes/scene_registry.h"

namespace calcora {

std::unique_ptr<World> MakeGameWorld(const GameWorldOptions& options) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    // The log file comes first so that a store set aside at opening is on record.
    Log openingLog;
    openingLog.SetFile(dataDir / "calcora.log");
    WorldOptions w;
    w.seed = options.seed;
    w.dataDir = dataDir;
    w.assetsDir = options.assetsDir.empty() ? FindAssetsDir(options.executable) : options.assetsDir;
    w.prefs = OpenSqlitePrefs(dataDir / "prefs.db", openingLog);
    w.device = std::make_unique<LinuxDevice>();
    auto world = std::make_unique<World>(std::move(w));
    world->log().SetFile(dataDir / "calcora.log");
    world->input().developerKeys = options.developerKeys;
    RegisterAllScenes(*world);
    if (options.synthesizeSounds) RegisterGameClips(*world);
    return world;
}

}  // namespace calcora
