/*
 * Carries achievements from progress to reward. Awake claims the shared instance, reads the list
 * if the scene gave none and lays the stored progress over it. Game code enters through Advance or
 * AdvanceStatic, which update the entries of a name, save them and pass those at their target to
 * Reward. Reward pays out and shows the pop-up, with completedBefore as the guard against paying
 * again.
 */
#include "progress/achievement_controller.h"

#include <limits>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/world.h"
#include "progress/achievement_display.h"
#include "progress/achievement_list.h"
#include "progress/level_base.h"
#include "progress/reward_controller.h"

namespace calcora {
namespace {

// Adds in 64 bits and clamps, because signed 32-bit overflow is undefined: 2147483647 + 1 stays
// 2147483647 and so still counts as having reached its target.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace

void AchievementController::Advance(World& world, std::string_view name, int32_t value) {
    if (AchievementController* controller = Instance(world))
        controller->UpdateAchievements(name, value);
}

void AchievementController::AdvanceStatic(World& world, std::string_view name, int32_t value) {
    if (AchievementController* controller = Instance(world))
        controller->UpdateAchievementsStatic(name, value);
}

void AchievementController::Awake() {
    if (!ClaimInstance()) {
        // The first controller keeps the run's progress; a scene's copy leaves.
        world().Destroy(&gameObject());
        return;
    }
    display = GetComponent<AchievementDisplay>();
    if (achievements.empty() && !listAsset.empty()) {
        if (auto text = world().resources().LoadText(listAsset)) {
            achievements = ReadAchievementList(*text, world().log());
        } else {
            world().log().Error("Achievement list not found: " + listAsset);
        }
    }
    // Needs the list in place, since stored values are matched to entries by position; reordering
    // the list would give an entry another one's progress.
    LoadAchievements();
    world().DontDestroyOnLoad(&gameObject());
    gameObject().SetName("AchievementController");
}

void AchievementController::UpdateAchievements(std::string_view updateName, int32_t updateValue) {
    world().log().Info("Achievement | '" + std::string(updateName) + "' with the value '" +
                       std::to_string(updateValue) + "'");
    // There is no early exit, so several entries may share a name and all of them advance.
    for (size_t p = 0; p < achievements.size(); ++p) {
        Achievement& a = achievements[p];
        if (a.name != updateName) continue;
        if (!a.isCompleted) {
            a.currentValue = SaturatingAdd(a.currentValue, updateValue);
            SaveAchievements(static_cast<int>(p), a.currentValue, a.completedBefore);
        }
        // Also reached by entries already completed, for instance at load with their rewards still
        // unpaid; Reward pays those now and returns early for the rest.
        if (a.currentValue >= a.requiredValue) Reward(static_cast<int>(p));
    }
}

void AchievementController::UpdateAchievementsStatic(std::string_view updateName,
                                                     int32_t requiredStatic) {
    world().log().Info("Achievement (Static) | '" + std::string(updateName) + "' with the value '" +
                       std::to_string(requiredStatic) + "'");
    for (size_t p = 0; p < achievements.size(); ++p) {
        Achievement& a = achievements[p];
        if (a.name != updateName) continue;
        if (!a.isCompleted) {
            a.currentValue = requiredStatic;
            SaveAchievements(static_cast<int>(p), a.currentValue, a.completedBefore);
        }
        // Tests the passed value, not the kept progress: a completed entry with target 10 ignores
        // a later 4 and stays completed.
        if (requiredStatic >= a.requiredValue) Reward(static_cast<int>(p));
    }
}

void AchievementController::Reward(int place) {
    Achievement& a = achievements[static_cast<size_t>(place)];
    a.isCompleted = true;
    if (a.completedBefore != 0) return;
    // Marked first: the experience may level the player up, which advances achievements again.
    a.completedBefore = 1;
    World& w = world();
    LevelBase(w).GiveExpSpecific(a.expReward);
    RewardController::AddCoins(w, a.currencyReward);
    // Looks again in case the reference from Awake is empty.
    if (!display) display = GetComponent<AchievementDisplay>();
    if (AchievementDisplay* d = display.get()) {
        d->DisplayAchievement(a.name, a.description, a.icon, a.currencyReward, a.expReward);
    } else {
        LogSkippedStep(w, "AchievementDisplay", "showing the achievement");
    }
    // The caller's save still held completedBefore as 0, so the paid state has to be written here.
    // The progress is read after the rewards, which may have advanced this same entry.
    SaveAchievements(place, a.currentValue, 1);
}

void AchievementController::SaveAchievements(int place, int32_t progress, int32_t complete) {
    // Entries past the stored slots are dropped silently and keep their progress in memory only.
    // Key numbers start at 1, so place 0 uses 1 and place 29 uses 30.
    if (place < 0 || place >= kStoredSlots) return;
    Prefs& prefs = world().prefs();
    prefs.SetInt(keys::AchievementProgressKey(place + 1), progress);
    prefs.SetInt(keys::AchievementStateKey(place + 1), complete);
}

void AchievementController::LoadAchievements() {
    const Prefs& prefs = world().prefs();
    for (size_t p = 0; p < achievements.size(); ++p) {
        Achievement& a = achievements[p];
        if (p < kStoredSlots) {
            const int n = static_cast<int>(p) + 1;
            a.currentValue = prefs.GetInt(keys::AchievementProgressKey(n));
            a.completedBefore = prefs.GetInt(keys::AchievementStateKey(n));
        }
        // Only marks the entry and pays nothing. An entry with target 0 and no progress counts as
        // completed from the start.
        if (a.currentValue >= a.requiredValue) a.isCompleted = true;
    }
}

}  // namespace calcora
