#pragma once

#include <string_view>
#include <vector>

#include "progress/achievement.h"

namespace calcora {

class Log;

// Reads the achievement list: a JSON object whose "achievements" array holds one object per
// achievement with "name", "description", "icon", "requiredValue", "showProgress",
// "expReward" and "currencyReward". A field of the wrong type is logged and keeps its default;
// an entry that is not an object is logged and kept as a nameless entry, because an entry's
// position is its slot in the store and later entries must not move. A text that is not such
// an object is logged and reads empty.
std::vector<Achievement> ReadAchievementList(std::string_view text, Log& log);

}  // namespace calcora
