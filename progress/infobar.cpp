/*
 * Refreshes coins, experience and battery on each fixed step from the preferences and the device.
 * The shown coins are a copy that either follows the stored balance at once or, while the World's
 * shared flag is set, runs up to it. The wallet sets that flag and StepCoins clears it on arrival.
 */
#include "progress/infobar.h"

#include <cstdio>
#include <string>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "powerups/power_up_controller.h"
#include "progress/whole_number.h"
#include "progress/world_state.h"

namespace calcora {

namespace {

// Held per World and not per bar, so the wallet can set it without knowing any bar.
struct InfobarFlag {
    static constexpr const char* kStateName = "Infobar";
    bool startIncrement = false;
};

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

bool Infobar::startIncrement(World& world) {
    return WorldState<InfobarFlag>::Of(world).startIncrement;
}

void Infobar::SetStartIncrement(World& world, bool value) {
    WorldState<InfobarFlag>::Of(world).startIncrement = value;
}

void Infobar::Awake() {
    currentMoney = world().prefs().GetInt(keys::kCoins);
}

void Infobar::FixedUpdate() {
    World& w = world();
    // Comes first because it moves currentMoney, shown next, and may clear the flag tested further
    // down.
    StepCoins();
    if (Text* t = coins.get()) t->text = std::to_string(currentMoney);

    const Prefs& prefs = w.prefs();
    if (Text* t = exp.get()) {
        t->text = std::to_string(WholeNumber(prefs.GetFloat(keys::kExperience))) + " / " +
                  std::to_string(WholeNumber(prefs.GetFloat(keys::kEndExp)));
    }
    // The shop checks its purchases again on the steps where the counter is still running.
    if (startIncrement(w)) {
        if (PowerUpController* shop = PowerUpController::Instance(w)) shop->CheckPurchaseReq();
    }
    ShowBattery();
}

void Infobar::StepCoins() {
    World& w = world();
    const int32_t stored = w.prefs().GetInt(keys::kCoins);
    if (!startIncrement(w)) {
        currentMoney = stored;
        return;
    }
    if (currentMoney < stored) {
        // Widened because the gap between a negative and a large positive balance does not fit in
        // 32 bits.
        const int64_t difference = int64_t{stored} - currentMoney;
        // A hundredth of the gap per step, then 1 once the gap is 100 or less: a gap of 1000 moves
        // by 10, a gap of 50 by 1. A step is never larger than the gap, so the counter cannot
        // overshoot.
        currentMoney += difference > 100 ? static_cast<int32_t>(difference / 100) : 1;
    } else {
        // Reached when the counter has arrived, or when the balance dropped below it; a drop is
        // shown at once.
        SetStartIncrement(w, false);
        currentMoney = stored;
    }
}

// A machine without a battery shows a full one, not charging.
void Infobar::ShowBattery() {
    const BatteryState state = world().device().Battery().value_or(BatteryState{1.0f, false});
    const float percent = state.level * 100.0f;
    if (Image* bar = batt.get()) {
        if (RectTransform* rect = bar->rectTransform()) rect->sizeDelta.x = percent;
        // Both limits belong to the lower colour: exactly 0.15 is red and exactly 0.3 is yellow.
        bar->color = state.level <= 0.15f ? kRed : state.level <= 0.3f ? kYellow : kGreen;
    }
    if (Text* t = battPerc.get()) {
        // Seven significant digits, as a float is shown: 0.15 x 100 reads "15", not 15.000001.
        char number[32];
        std::snprintf(number, sizeof number, "%.7g", static_cast<double>(percent));
        t->text = std::string(number) + "%";
    }
    if (Image* icon = battCharge.get()) {
        // The icon is hidden by zero alpha, so the object itself stays active.
        icon->color = glm::vec4(0.0f, 0.0f, 0.0f, state.charging ? 1.0f : 0.0f);
    }
}

}  // namespace calcora
