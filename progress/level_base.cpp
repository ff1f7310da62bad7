#include "progress/level_base.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "powerups/power_up_controller.h"
#include "progress/achievement_controller.h"
#include "progress/level_band.h"
#include "progress/whole_number.h"

namespace calcora {

namespace {

// The level and experience only ever grow from 0: a value a damaged or edited store gives that
// is not a number or is below 0 would carry into every threshold and bonus after it.
float ReadProgressFloat(World& world, std::string_view key) {
    const float stored = world.prefs().GetFloat(key);
    if (std::isfinite(stored) && stored >= 0.0f) return stored;
    const float clamped =
        std::isnan(stored) || stored < 0.0f ? 0.0f : std::numeric_limits<float>::max();
    world.log().Warning("Preference \"" + std::string(key) + "\" held " + std::to_string(stored) +
                        ", read as " + std::to_string(clamped));
    world.prefs().SetFloat(key, clamped);
    return clamped;
}

}  // namespace

World& LevelBase::world() const {
    assert(world_ && "LevelBase used without a World: construct it with one");
    return *world_;
}

float LevelBase::GetLevel() {
    level = ReadProgressFloat(world(), keys::kLevel);
    return level;
}

float LevelBase::GetCurrentExp() {
    currentExp = ReadProgressFloat(world(), keys::kExperience);
    return currentExp;
}

float LevelBase::GetEndExp() {
    endExp = world().prefs().GetFloat(keys::kEndExp);
    return endExp;
}

int32_t LevelBase::GetStrengthBonus() {
    strengthBonus = world().prefs().GetInt(keys::kStrengthBonus);
    return strengthBonus;
}

void LevelBase::SetLevel(float value) {
    level = value;
    world().prefs().SetFloat(keys::kLevel, value);
}

void LevelBase::SetCurrentExp(float value) {
    currentExp = value;
    world().prefs().SetFloat(keys::kExperience, value);
}

void LevelBase::SetEndExp(float value) {
    endExp = value;
    world().prefs().SetFloat(keys::kEndExp, value);
}

void LevelBase::SetStrengthBonus(int32_t value) {
    strengthBonus = value;
    world().prefs().SetInt(keys::kStrengthBonus, value);
}

int32_t LevelBase::MaxHit(float level, int32_t strengthBonus) {
    const float tenth = level / 10.0f;
    double hit = static_cast<double>(tenth) + 1.3;
    hit += strengthBonus / 80;
    const float levelBonus = level * static_cast<float>(strengthBonus) / 640.0f;
    hit += static_cast<double>(levelBonus);
    return WholeNumber(hit);
}

float LevelBase::Threshold(int64_t n) {
    float points = 0.0f;
    for (int64_t g = 1; g <= n; ++g) {
        const float power = std::pow(2.0f, static_cast<float>(g) / 7.0f);
        const float term = static_cast<float>(g) + 300.0f * power;
        points += std::floor(term);
    }
    return std::floor(points * 0.25f);
}

void LevelBase::ReadAll() {
    GetLevel();
    GetCurrentExp();
    GetEndExp();
    GetStrengthBonus();
}

void LevelBase::GiveExp() {
    ReadAll();
    const int32_t gain = 4 * GetMaxHit();
    Award(static_cast<float>(gain), gain);
}

void LevelBase::GiveExpSpecific(float exp) {
    ReadAll();
    Award(exp, WholeNumber(exp));
}

void LevelBase::Award(float gain, int32_t duringGain) {
    currentExp += gain;
    Prefs& prefs = world().prefs();
    const int64_t during = int64_t{prefs.GetInt(keys::kExpDuring)} + duringGain;
    prefs.SetInt(keys::kExpDuring, WholeNumber(static_cast<double>(during)));
    // One level per award at most, however many thresholds the gain passes.
    const bool levelUp = currentExp >= endExp;
    if (levelUp) {
        level = level + 1.0f;
        endExp = Threshold(WholeNumber(level));
    }
    // Stored before the level's achievement advances: completing it pays experience through a
    // level object of its own, which reads the store (and would level up from the old values).
    WriteAll();
    if (levelUp) checkLevelAchievement();
    // A new level may unlock power-ups in the shop, when the shop is open.
    if (PowerUpController* shop = PowerUpController::Instance(world())) shop->CheckPurchaseReq();
}

void LevelBase::WriteAll() {
    Prefs& prefs = world().prefs();
    prefs.SetFloat(keys::kExperience, currentExp);
    prefs.SetFloat(keys::kEndExp, endExp);
    prefs.SetFloat(keys::kLevel, level);
    prefs.SetInt(keys::kStrengthBonus, strengthBonus);
}

void LevelBase::checkLevelAchievement() {
    const std::string_view band = LevelBand(level);
    if (!band.empty()) AchievementController::Advance(world(), band, 1);
}

}  // namespace calcora
