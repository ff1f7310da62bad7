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
};

// A World as the shipped game runs it: preferences and log in the data folder, the device's
// battery, the system clock, every scene registered.
std::unique_ptr<World> MakeGameWorld(const GameWorldOptions& options);

}  // namespace calcora
