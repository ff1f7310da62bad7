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

// A folder of its own for one test, removed with everything in it afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("calcora-store-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

  private:
    std::filesystem::path path_;
};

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
