/*
 * Adds to and takes from the coin balance, clamped to the 32-bit range, and writes each result to
 * the preferences. Adding also raises the info bar's flag, so that the bar counts up to the stored
 * balance.
 */
#include "progress/daily_reward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "progress/infobar.h"

namespace calcora {

namespace {

// A wallet that wrapped past the largest total would turn a rich player into a debtor.
int32_t Saturated(int64_t total) {
    return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void DailyReward::Add(int32_t amount) {
    // Widened before the sum: 2147483647 + 1 is computed in 64 bits and then clamped back to
    // 2147483647.
    coins = Saturated(static_cast<int64_t>(coins) + amount);
    Store();
    if (world_) Infobar::SetStartIncrement(*world_, true);
}

void DailyReward::Minus(int32_t amount) {
    coins = Saturated(static_cast<int64_t>(coins) - amount);
    Store();
}

void DailyReward::Store() {
    // A wallet made without a World keeps its balance in memory only.
    if (world_) world_->prefs().SetInt(keys::kCoins, coins);
}

int32_t DailyReward::DailyAmount(int64_t days, int32_t claimed) {
    // A higher amount needs the exact pair: day index 3 with claimed 2 gives 200, but day index 3
    // with claimed 1 falls through to 50.
    if (days == 3 && claimed == 2) return 200;
    if (days == 2 && claimed == 1) return 150;
    if (days == 1 && claimed == 0) return 100;
    return 50;
}

}  // namespace calcora
