#pragma once

namespace calcora {

class GameObject;

// The daily panel's three task rows ("Daily1" to "Daily3" under `dailyMenu`): each row shows its
// task with a progress bar and a skip button while under way, offers its reward once the task is
// done, and counts down its cool-down after the claim. The rows stretch with the panel as it
// slides out.
void BuildDailyRows(GameObject* dailyMenu);

}  // namespace calcora
