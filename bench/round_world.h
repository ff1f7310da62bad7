#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "platform/world.h"
#include "scenes/scene_registry.h"

namespace calcora {

// A quiet World with every scene, the shipped assets (or those CALCORA_ASSETS names) and the
// keys a menu writes before a round, its round scene loading; the benchmarks add what they
// measure on top.
inline std::unique_ptr<World> LoadRound(uint64_t seed, RoundMode mode, int difficulty, int stage) {
    WorldOptions options = QuietWorldOptions(seed);
    options.captureLog = false;  // a captured log would grow over a benchmark's many rounds
    const char* assets = std::getenv("CALCORA_ASSETS");
    options.assetsDir = assets && *assets ? assets : CALCORA_SOURCE_ASSETS;
    auto world = std::make_unique<World>(std::move(options));
    RegisterAllScenes(*world);
    Prefs& prefs = world->prefs();
    WriteRoundMode(prefs, mode);
    prefs.SetInt(keys::kDifficulty, difficulty);
    prefs.SetInt(keys::kLevelToLoad, stage);
    world->scenes().LoadScene(mode == RoundMode::Arena ? kArenaScene.name : kGameScene.name);
    return world;
}

}  // namespace calcora
