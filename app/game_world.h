#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/world.h"

namespace calcora {

struct GameWorldOptions {
    uint64_t seed = 0;
    std::filesystem::path dataDir;    // empty: the default data folder
    std::filesystem::path assetsDir;  // empty: found from the executable
    std::filesystem::path executable;
    bool developerKeys = false;
    // The game's sounds are synthesized at start-up for a window's mixer; with no one to hear
    // them (the headless runner) their megabytes and start-up time are saved.
    bool synthesizeSounds = true;
};

// A World as the shipped game runs it: preferences and log in the data folder, the device's
// battery, the system clock, every scene registered.
std::unique_ptr<World> MakeGameWorld(const GameWorldOptions& options);

}  // namespace calcora
