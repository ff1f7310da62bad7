#include "progress/daily_reward.h"

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "progress/infobar.h"

namespace calcora {

void DailyReward::Add(int32_t amount) {
    coins += amount;
    Store();
    if (world_) Infobar::SetStartIncrement(*world_, true);
}

void DailyReward::Minus(int32_t amount) {
    coins -= amount;
    Store();
}

void DailyReward::Store() {
    if (world_) world_->prefs().SetInt(keys::kCoins, coins);
}

int32_t DailyReward::DailyAmount(int64_t days, int32_t claimed) {
    if (days == 3 && claimed == 2) return 200;
    if (days == 2 && claimed == 1) return 150;
    if (days == 1 && claimed == 0) return 100;
    return 50;
}

}  // namespace calcora
