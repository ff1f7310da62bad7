#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "menus/audio_script.h"
#include "platform/audio.h"
#include "platform/scene_manager.h"
#include "platform/sqlite_prefs.h"
#include "platform/world.h"
#include "questions/answer_manager.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"
#include "scenes/scene_registry.h"

namespace calcora::round_test {

// The game's own content: the folder the test runner names, else the checkout's.
inline std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("CALCORA_ASSETS"); dir && *dir) return dir;
    return CALCORA_SOURCE_ASSETS;
}

// A frame of the game at its usual rate.
inline constexpr float kRoundFrame = 1.0f / 60.0f;

// The sound source of a round scene, as the game's round scene makes it; a hand-built scene
// that plays clips carries it too.
inline void AddSoundSource(World& world) {
    GameObject* sound = world.CreateObject("SoundSource");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<AudioScript>();
}

// The keys a menu would have written before a round scene loads.
struct RoundKeys {
    int mode = 1;
    int difficulty = 0;
    int stage = 0;
};

// How the world of a round differs between its users.
struct RoundOptions {
    uint64_t seed = 1;
    std::filesystem::path dataDir{};  // empty: nothing is written to disk
    bool captureLog = true;           // a benchmark's many rounds would grow a captured log
    bool assets = true;               // the shipped content (the questions, lists, models)
    // Every scene of the game; without them a fixture stages its own hand-built round scene.
    bool gameScenes = true;
    // The store in the data folder's prefs.db, as the shipped game keeps it, so that a second
    // World on the folder is the game started again.
    bool prefsInFolder = false;
};

// A headless game, quiet, log captured, at a fixed seed, its game time advanced only by its
// frames, prefs in memory: by default with every scene registered and the shipped assets. Fixtures
// that build only the parts of a round they look at stage their own "GameScene" or "GameScene2" on
// it.
class RoundWorld {
  public:
    explicit RoundWorld(uint64_t seed = 1, std::filesystem::path dataDir = {})
        : RoundWorld(RoundOptions{.seed = seed, .dataDir = std::move(dataDir)}) {}

    explicit RoundWorld(const RoundOptions& options) {
        WorldOptions worldOptions = QuietWorldOptions(options.seed);
        worldOptions.dataDir = options.dataDir;
        worldOptions.captureLog = options.captureLog;
        if (options.assets) worldOptions.assetsDir = AssetsDir();
        if (options.prefsInFolder) {
            worldOptions.openPrefs = [dir = options.dataDir](Log& log) {
                return OpenSqlitePrefs(dir / "prefs.db", log);
            };
        }
        world = std::make_unique<World>(std::move(worldOptions));
        if (options.gameScenes) RegisterAllScenes(*world);
    }

    // A hand-built round scene under the name a round scene has, so that what reads the scene's
    // name or build index sees a round.
    void Stage(const std::string& scene, SceneBuilder build) {
        world->scenes().Register(
            scene, scene == kArenaScene.name ? kArenaScene.buildIndex : kGameScene.buildIndex,
            std::move(build));
    }

    void SetKeys(const RoundKeys& keys) {
        Prefs& prefs = world->prefs();
        prefs.SetInt(keys::kMode, keys.mode);
        prefs.SetInt(keys::kDifficulty, keys.difficulty);
        prefs.SetInt(keys::kLevelToLoad, keys.stage);
    }

    // Writes the keys and asks for the round scene of their mode, built at the end of the next
    // frame.
    void Enter(const RoundKeys& keys) {
        SetKeys(keys);
        world->scenes().LoadScene(static_cast<RoundMode>(keys.mode) == RoundMode::Arena
                                      ? kArenaScene.name
                                      : kGameScene.name);
    }

    // Loads the scene and runs its first frame, after which the board stands.
    void Load(std::string_view scene) {
        world->scenes().LoadScene(scene);
        Frame();  // the scene is built and awoken at the end of this frame
        Frame();  // scene start, then the round state machine's first frame
    }

    void Play(const RoundKeys& keys, std::string_view scene = "GameScene") {
        SetKeys(keys);
        Load(scene);
    }

    void Frame(float dt = kRoundFrame) { world->Tick(dt); }
    void Frames(int n, float dt = kRoundFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Seconds(double seconds, float dt = kRoundFrame) {
        Frames(static_cast<int>(std::lround(seconds / dt)), dt);
    }
    // Runs frames until the condition holds, at most for the given game seconds.
    bool RunUntil(const std::function<bool()>& done, double seconds, float dt = kRoundFrame) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }

    AnswerManager& answers() const { return *AnswerManager::instance(*world); }
    QuestionManager& questions() const { return *QuestionManager::instance(*world); }
    TimerScript& timer() const { return *TimerScript::instance(*world); }

    std::vector<CubeNode*> NumberCubes() const {
        std::vector<CubeNode*> out;
        for (CubeNode* cube : GroundCubes(*world)) {
            if (cube->type == BlockType::normal) out.push_back(cube);
        }
        return out;
    }

    // The number cubes that show the expected answer.
    std::vector<CubeNode*> CubesShowingAnswer() const {
        std::vector<CubeNode*> out;
        for (CubeNode* cube : NumberCubes()) {
            if (cube->nNumber == answers().Answer()) out.push_back(cube);
        }
        return out;
    }

    std::unique_ptr<World> world;
};

}  // namespace calcora::round_test
