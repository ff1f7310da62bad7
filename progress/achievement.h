#pragma once

#include <cstdint>
#include <string>

namespace calcora {

// One entry of the achievement list. The list itself is content (assets/achievements.json);
// progress and the rewarded mark live in the preference store.
struct Achievement {
    std::string name;  // what game code advances it by, and what the list shows
    std::string description;
    std::string icon;  // sprite resource path
    int32_t requiredValue = 0;
    int32_t currentValue = 0;
    bool showProgress = false;
    bool isCompleted = false;     // worked out at load, never stored
    int32_t completedBefore = 0;  // 1 once the rewards were given
    float expReward = 0.0f;
    int32_t currencyReward = 0;
};

}  // namespace calcora
