#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "progress/daily_reward.h"

namespace calcora {

class RewardHandler;
class World;

// Owns the coin wallet and the daily-reward streak ("Date", "Claimed") for the whole run; the
// first one made stays across scene loads and later copies remove themselves. Other code
// reaches the wallet as RewardController::Instance(world)->dr.
class RewardController : public Behaviour {
  public:
    static RewardController* Instance(World& world);
    // Changes the balance through the live controller's wallet, or, while there is none, through
    // a wallet over the stored "Coins", so that no change is lost.
    static void AddCoins(World& world, int32_t amount);
    static void MinusCoins(World& world, int32_t amount);

    DailyReward dr;
    DateTime oldDate;
    DateTime newDate;
    int64_t difference = 0;  // seconds from the streak start to now
    int i = 0;               // developer day offset
    Ref<RewardHandler> Reward;
    bool rewardchecked = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Creates the streak keys and the wallet when absent, takes now, and has the reward view
    // work out today's offer.
    void RefreshRewards();

    // Whole days of `difference`, cut toward zero: the streak day index D.
    int64_t Days() const { return difference / 86400; }
    // The hours part of `difference` (0 to 23, negative when the clock went back).
    int64_t HoursPart() const { return difference / 3600 % 24; }
    // The fixed coins of today's claim.
    int32_t DailyAmount() const;

  private:
    bool FindHandler();
};

}  // namespace calcora
