#pragma once

#include <cstdint>

namespace calcora {

class World;

// The coin wallet ("Calculators"). Every change goes through here and is mirrored to "Coins".
class DailyReward {
  public:
    DailyReward() = default;
    explicit DailyReward(World& world) : world_(&world) {}

    int32_t coins = 0;

    // Also makes the info bar run its coin counter up to the new balance.
    void Add(int32_t amount);
    void Minus(int32_t amount);
    void Set(int32_t value) { coins = value; }
    int32_t Get() const { return coins; }

    // The fixed coins of today's claim, for streak day index `days` (whole days since the
    // streak started) and the stored "Claimed" index. From day index 4 on the wheel replaces it.
    static int32_t DailyAmount(int64_t days, int32_t claimed);

  private:
    void Store();
    World* world_ = nullptr;
};

}  // namespace calcora
