#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "progress/achievement.h"
#include "progress/singleton.h"

namespace calcora {

class AchievementDisplay;
class World;

// Owns the achievement list and its rules for the whole run: progress by name, the rewards
// once on completion, the pop-up, and the stored keys "achProgressNN" / "achStateNN" of the
// first 30 slots.
class AchievementController : public Singleton<AchievementController> {
  public:
    static constexpr const char* kClassName = "AchievementController";

    // Shorthands for game code: advance through the shared instance (nothing once it is gone).
    static void Advance(World& world, std::string_view name, int32_t value);
    static void AdvanceStatic(World& world, std::string_view name, int32_t value);

    std::vector<Achievement> achievements;
    Ref<AchievementDisplay> display;
    // Where the list comes from when the scene gave none.
    std::string listAsset = "achievements";

    void Awake() override;

    // Adds to every achievement of that name that is not completed yet; completes it (rewards
    // and pop-up once) when it reaches its target.
    void UpdateAchievements(std::string_view updateName, int32_t updateValue);
    // The same, setting the progress to the value instead of adding it.
    void UpdateAchievementsStatic(std::string_view updateName, int32_t requiredStatic);
    void SaveAchievements(int place, int32_t progress, int32_t complete);
    void LoadAchievements();

    static constexpr int kStoredSlots = 30;

  private:
    void Reward(int place);
};

}  // namespace calcora
