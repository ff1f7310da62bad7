#pragma once

namespace calcora {

class GameObject;

// The daily panel's rows under `dailyMenu`. The three task rows ("Daily1" to "Daily3") each show
// their task with a progress bar and a skip button while under way, offer the reward once the
// task is done, and count down the cool-down after the claim; they stretch with the panel as it
// slides out. The reward rows ("DailyReward", "DailyClaim") offer the day's reward of the
// streak. Also brings the reward controller with the coin wallet into the hub.
void BuildDailyRows(GameObject* dailyMenu);

}  // namespace calcora
