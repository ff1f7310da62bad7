#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/folder_lock.h"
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
    // Where the battery is read; none: the Linux power-supply files.
    std::function<std::unique_ptr<Device>()> device;
};

// The running game and the lock on its data folder, which it holds for the World's whole life.
struct GameWorld {
    FolderLock lock;
    std::unique_ptr<World> world;  // none when another copy runs on the folder
    std::string error;             // why there is no World, for the player
};

// A World as the shipped game runs it: preferences and log in the data folder, the device's
// battery, the system clock, every scene registered. A folder another copy of the game holds
// gives no World.
GameWorld MakeGameWorld(const GameWorldOptions& options);

}  // namespace calcora
