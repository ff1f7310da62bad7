#include "app/game_world.h"

#include <chrono>

#include "menus/game_clips.h"
#include "platform/browser.h"
#include "platform/data_folder.h"
#include "progress/pref_crypt.h"
#include "progress/save_load.h"
#include "questions/question_groups_ahead.h"
#include "scenes/scene_registry.h"

namespace calcora {

GameWorld MakeGameWorld(const GameWorldOptions& options) {
    GameWorld game;
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    std::string lockError;
    if (game.lock.Acquire(dataDir, &lockError) == FolderLock::Outcome::Busy) {
        game.error = "the game is already running on the data folder " + dataDir.string();
        return game;
    }
    WorldOptions w;
    w.seed = options.seed;
    w.dataDir = dataDir;
    w.assetsDir = options.assetsDir.empty() ? FindAssetsDir(options.executable) : options.assetsDir;
    w.logFile = dataDir / "calcora.log";
    // Built beside the stores' opening and the scenes' building; the first round takes them.
    BuildQuestionGroupsAhead(w.assetsDir / (std::string(QuestionsFile::kShippedFile) + ".txt"));
    w.openPrefs = [dataDir](Log& log) { return OpenSqlitePrefs(dataDir / "prefs.db", log); };
    w.device = options.device ? options.device() : std::make_unique<LinuxDevice>();
    w.browser = std::make_unique<DesktopBrowser>();
    game.world = std::make_unique<World>(std::move(w));
    World& world = *game.world;
    // Worked out beside the scenes' building; the first frame's daily tasks read with it.
    PrefCrypt::DeriveKeyAhead(world.settings());
    if (!game.lock.held()) {
        world.log().Warning("Data folder not locked against a second copy of the game (" +
                            lockError + ")");
    }
    // Before anything reads them: the files are brought in step with the store (a crash may
    // have come between the two) and what a cut-off write left behind goes.
    SaveLoad::Load(world);
    world.input().developerKeys = options.developerKeys;
    // Frames may run at a fixed step faster than real time: the link's waits are real seconds.
    world.network().SetClock([start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    RegisterAllScenes(world);
    if (options.synthesizeSounds) RegisterGameClips(world);
    return game;
}

}  // namespace calcora
