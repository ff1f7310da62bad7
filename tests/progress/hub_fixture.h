#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flow/pref_keys.h"
#include "platform/clock.h"
#include "platform/sqlite_prefs.h"
#include "platform/world.h"

namespace calcora::hub_test {

// A quiet World on a fake clock (2026-01-01 12:00, a Thursday, local time = universal time)
// with the shipped assets, its log captured, and a new player's level keys.
struct ClockedWorld {
    std::unique_ptr<World> world;
    FakeClock* clock = nullptr;
    World& operator*() const { return *world; }
    World* operator->() const { return world.get(); }
};

// With a store file the preferences are kept there as the game keeps them, so that a second
// World on the file is the game started again.
inline ClockedWorld MakeWorld(DateTime now = DateTime::FromParts(2026, 1, 1, 12),
                              std::filesystem::path storeFile = {}) {
    auto clock = std::make_unique<FakeClock>(now);
    FakeClock* raw = clock.get();
    WorldOptions options;
    options.seed = 7;
    options.logToStderr = false;
    options.captureLog = true;
    options.assetsDir = CALCORA_SOURCE_ASSETS;
    options.clock = std::move(clock);
    if (!storeFile.empty()) {
        options.openPrefs = [storeFile](Log& log) { return OpenSqlitePrefs(storeFile, log); };
    }
    ClockedWorld made{std::make_unique<World>(std::move(options)), raw};
    made->prefs().SetFloat(keys::kLevel, 1.0f);
    made->prefs().SetFloat(keys::kEndExp, 83.0f);
    return made;
}

// An object carrying one component, for the controls a view expects.
template <class T>
T* Make(World& world, const std::string& name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<T>();
}

// Makes `name` the active scene, built by `build`, and runs the frame in which its objects
// start.
inline void Enter(World& world, const std::string& name, std::function<void(World&)> build) {
    if (!world.scenes().Has(name))
        world.scenes().Register(name, world.scenes().sceneCountInBuildSettings(), build);
    world.scenes().LoadScene(name);
    world.Tick(0.02f);
    world.Tick(0.02f);
}

}  // namespace calcora::hub_test
