#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace calcora {

struct HeadlessOptions {
    std::string scene;
    long frames = 600;
    uint64_t seed = 0;
    std::filesystem::path dataDir;
    std::filesystem::path executable;
    bool developerKeys = false;
};

// Starts a World on the scene and ticks it at a fixed 1/60 s. Returns the process exit code:
// 0 done, 2 unknown scene.
int RunHeadless(const HeadlessOptions& options);

}  // namespace calcora
