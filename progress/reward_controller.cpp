/*
 * Keeps the coin balance in one controller that survives scene loads, and prepares the daily
 * reward check. Awake registers the instance and loads the balance; AddCoins and MinusCoins go
 * through it, or through a wallet built from the stored coins when there is none. Update runs
 * RefreshRewards once per stay in the hub scene, as soon as a handler is found.
 */
#include "progress/reward_controller.h"

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "platform/world.h"
#include "progress/pref_crypt.h"
#include "progress/reward_handler.h"

namespace calcora {

RewardController* RewardController::Instance(World& world) {
    return world.instances().Get<RewardController>();
}

namespace {

DailyReward StoredWallet(World& world) {
    DailyReward wallet(world);
    wallet.Set(world.prefs().GetInt(keys::kCoins));
    return wallet;
}

}  // namespace

void RewardController::AddCoins(World& world, int32_t amount) {
    if (RewardController* controller = Instance(world)) {
        controller->dr.Add(amount);
    } else {
        StoredWallet(world).Add(amount);
    }
    // Coins are earned at end screens and claims and spent on purchases: each is kept at once.
    world.SaveProgress();
}

void RewardController::MinusCoins(World& world, int32_t amount) {
    if (RewardController* controller = Instance(world)) {
        controller->dr.Minus(amount);
    } else {
        StoredWallet(world).Minus(amount);
    }
    world.SaveProgress();
}

void RewardController::Awake() {
    // A later controller removes itself before touching the registration or the balance; Start and
    // Update repeat the test so that it does nothing there either.
    if (RewardController* first = Instance(world()); first && first != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
    world().DontDestroyOnLoad(&gameObject());
    dr = DailyReward(world());
    dr.Set(world().prefs().GetInt(keys::kCoins));
}

void RewardController::Start() {
    if (Instance(world()) != this) return;
    // RefreshRewards does not search for the handler itself, so it has to be looked up first.
    FindHandler();
    RefreshRewards();
}

void RewardController::OnDestroy() {
    world().instances().Clear(this);
}

bool RewardController::FindHandler() {
    if (!Reward) Reward = world().FindObjectOfType<RewardHandler>();
    return static_cast<bool>(Reward);
}

void RewardController::Update() {
    if (Instance(world()) != this) return;
    Input& input = world().input();
    if (input.GetDevKeyDown(Key::K)) dr.Add(5000);
    if (input.GetDevKeyDown(Key::Delete)) {
        PrefCrypt::DeleteAll(world());
        // The balance went with the keys; a stale one would be written back by the next change.
        dr.Set(0);
    }
    if (input.GetDevKeyDown(Key::A)) {
        ++i;
        // Each press looks one day further ahead while oldDate stays, so difference grows by about
        // 86400 seconds. The next RefreshRewards returns to the real clock.
        newDate = world().clock().Now().AddDays(i);
        difference = newDate.SecondsSince(oldDate);
        if (FindHandler()) Reward->CheckReward();
    }

    if (world().scenes().GetActiveScene().name != kHubScene.name) {
        // Leaving the hub rearms the check for the next visit.
        rewardchecked = false;
        return;
    }
    if (rewardchecked) return;
    // Without a handler the flag stays false, so the search repeats each frame and the refresh
    // follows in a later one.
    if (!Reward) {
        FindHandler();
        return;
    }
    RefreshRewards();
    rewardchecked = true;
}

void RewardController::RefreshRewards() {
    World& w = world();
    Prefs& prefs = w.prefs();
    const DateTime now = w.clock().Now();
    // On a first run the date is stored before it is read back below, so difference starts near
    // zero.
    if (!prefs.HasKey(keys::kDate)) PrefCrypt::SetDate(w, keys::kDate, now);
    if (!prefs.HasKey(keys::kClaimed)) prefs.SetInt(keys::kClaimed, -1);
    if (prefs.HasKey(keys::kCoins)) {
        dr.Set(prefs.GetInt(keys::kCoins));
    } else {
        prefs.SetInt(keys::kCoins, 0);
    }
    oldDate = PrefCrypt::GetDate(w, keys::kDate);
    newDate = now;
    difference = newDate.SecondsSince(oldDate);
    // The dates and difference are set by now, so the handler is called with current values in
    // place.
    if (Reward) {
        Reward->CheckReward();
    } else {
        LogSkippedStep(w, "RewardHandler", "checking the daily reward");
    }
}

int32_t RewardController::DailyAmount() const {
    return DailyReward::DailyAmount(Days(), world().prefs().GetInt(keys::kClaimed));
}

}  // namespace calcora
