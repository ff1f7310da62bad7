#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "support/scratch_dir.h"

namespace calcora::store_test {

// A quiet World with the shipped settings, its log captured, and an optional data folder.
inline std::unique_ptr<World> MakeWorld(std::filesystem::path dataDir = {},
                                        std::unique_ptr<Device> device = nullptr) {
    WorldOptions options;
    options.seed = 1;
    options.logToStderr = false;
    options.captureLog = true;
    options.assetsDir = CALCORA_SOURCE_ASSETS;
    options.dataDir = std::move(dataDir);
    options.device = std::move(device);
    return std::make_unique<World>(std::move(options));
}

// The World's achievement controller with an empty list: every advance is logged by name and
// nothing completes, so no reward reaches the values a test watches.
inline AchievementController* InstallEmptyAchievementList(World& world) {
    World::BuildScope scope(world);
    auto* controller = world.CreateObject("Achievements")->AddComponent<AchievementController>();
    controller->listAsset.clear();
    return controller;
}

using test_support::ScratchDir;

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float eps = 1e-4f) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= eps)) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace calcora::store_test
