#pragma once

#include <cstdint>

namespace calcora {

class World;

// The player's level, experience and strength bonus with their rules. The preference store is
// the master copy: getters and awards read it before they use a value, setters write it.
class LevelBase {
  public:
    LevelBase() = default;
    explicit LevelBase(World& world) : world_(&world) {}

    float level = 1.0f;
    float currentExp = 0.0f;  // total ever earned, not reset at a level-up
    float endExp = 83.0f;     // total at which the next level is reached
    int32_t strengthBonus = 0;

    float GetLevel();
    float GetCurrentExp();
    float GetEndExp();
    int32_t GetStrengthBonus();
    void SetLevel(float value);
    void SetCurrentExp(float value);
    void SetEndExp(float value);
    void SetStrengthBonus(int32_t value);

    // The hit value of the fields `level` and `strengthBonus`.
    int32_t GetMaxHit() const { return MaxHit(level, strengthBonus); }
    // The experience of one correct answer: four times the hit value.
    void GiveExp();
    void GiveExpSpecific(float exp);
    // Advances the achievement of the current level's band.
    void checkLevelAchievement();

    // The rounding of each step is part of the rule: the level is divided in 32-bit float
    // before the 64-bit sum, so level 7 gives 1 and level 47 gives 5.
    static int32_t MaxHit(float level, int32_t strengthBonus);
    // The experience total at which level n + 1 is reached, summed in 32-bit float.
    static float Threshold(int64_t n);

  private:
    World& world() const;
    void ReadAll();
    void Award(float gain, int32_t duringGain);
    void WriteAll();

    World* world_ = nullptr;
};

}  // namespace calcora
