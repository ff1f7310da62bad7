/*
 * Opens, pays and displays the daily claim. RewardController::Days gives the streak day d, which
 * is compared with the stored last claimed day c; days 0 to 3 pay a fixed amount and later days
 * pay what the wheel yields. CheckReward opens the claim, ClaimReward pays it or starts the spin,
 * and Update notices the prize and calls ClaimReward again to pay it. The claim image's colour is
 * the state they share: CompletedColor means nothing is open. Awake sets that closed state and
 * must run before CheckReward, whose early returns leave it as it is.
 */
#include "progress/reward_handler.h"

#include <string>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/sound_effect.h"
#include "progress/wheel_controller.h"

namespace calcora {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

Text* ChildText(GameObject* object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

// The text on child 0 of child 0.
Text* GrandChildText(GameObject* object) {
    if (!object || object->children().empty()) return nullptr;
    GameObject* child = object->children().front();
    if (child->children().empty()) return nullptr;
    return child->children().front()->GetComponent<Text>();
}

}  // namespace

void RewardHandler::Awake() {
    if (GameObject* burst = particlesSystem.get()) ps = burst->GetComponent<ParticleSystem>();
    SetClaimControl(false, CompletedColor);
    // The listeners hold a Ref and look it up on each click, so a click that comes after this
    // handler is gone does nothing.
    Ref<RewardHandler> self(this);
    GameObject* claim = Claim.get();
    if (auto* button = claim ? claim->GetComponent<Button>() : nullptr) {
        button->onClick.AddListener([self] {
            if (RewardHandler* h = self.get()) h->ClaimReward();
        });
    }
    if (Button* big = BigButton.get()) {
        big->onClick.AddListener([self] {
            if (RewardHandler* h = self.get()) h->CloseReward();
        });
    }
}

void RewardHandler::SetClaimControl(bool usable, const glm::vec4& color) {
    GameObject* claim = Claim.get();
    if (!claim) return;
    if (auto* button = claim->GetComponent<Button>()) button->interactable = usable;
    if (auto* image = claim->GetComponent<Image>()) image->color = color;
}

// Leaves the colour alone, unlike SetClaimControl, so that during a spin the button is locked
// while Update still sees an open claim and goes on watching for the prize.
void RewardHandler::SetClaimUsable(bool usable) {
    GameObject* claim = Claim.get();
    if (auto* button = claim ? claim->GetComponent<Button>() : nullptr)
        button->interactable = usable;
}

void RewardHandler::SetPlate(const glm::vec4& color, const std::string& label) {
    Image* plate = ClaimTime.get();
    if (!plate) return;
    plate->color = color;
    if (Text* text = plate->gameObject().GetComponentInChildren<Text>(true)) text->text = label;
}

void RewardHandler::SetBirdAnimation(bool running) {
    if (GameObject* bird = Bird.get()) {
        if (auto* animator = bird->GetComponent<Animator>()) animator->SetEnabled(running);
    }
}

// Gives 0 both when there is no wheel and when it holds no prize, so Update treats the two alike
// and keeps showing the spin label.
int32_t RewardHandler::WheelReward() const {
    GameObject* wheel = Wheel.get();
    auto* controller = wheel ? wheel->GetComponent<WheelController>() : nullptr;
    return controller ? controller->reward : 0;
}

// Notes each button it turns off, so that EnableAllButtons can restore it even if the tag lookup
// no longer returns it. The list is rebuilt on each call.
void RewardHandler::DisableAllButtons() {
    disabledButtons.clear();
    for (GameObject* o : world().FindGameObjectsWithTag("DisableButtons")) {
        if (auto* button = o->GetComponent<Button>()) {
            button->interactable = false;
            disabledButtons.emplace_back(button);
        }
    }
}

void RewardHandler::EnableAllButtons() {
    for (const Ref<Button>& b : disabledButtons) {
        if (Button* button = b.get()) button->interactable = true;
    }
    disabledButtons.clear();
    // The second pass also reaches tagged buttons that were not in the list, such as ones that
    // appeared after DisableAllButtons ran.
    for (GameObject* o : world().FindGameObjectsWithTag("DisableButtons")) {
        if (auto* button = o->GetComponent<Button>()) button->interactable = true;
    }
}

void RewardHandler::OfferWheel() {
    DisableAllButtons();
    Show(Wheel, true);
    Show(Bird, true);
    Show(TapText, true);
    Show(BlackBG, true);
    // Set after DisableAllButtons, so that BigButton stays usable even if it carries the same tag.
    if (Button* big = BigButton.get()) big->interactable = true;
    if (closeDailyPanel) closeDailyPanel();
    SetClaimControl(true, ClaimColor);
}

void RewardHandler::HideWheel() {
    Show(Wheel, false);
    Show(Bird, false);
    Show(TapText, false);
    Show(BlackBG, false);
    Show(WinningAmt, false);
    if (Button* big = BigButton.get()) big->interactable = false;
}

// Compares the streak day d with the last claimed day c. With d = 2 and c = 1 the fixed claim
// opens; with d = 5 and c = 4 the wheel is offered; with c equal to d nothing changes. With d = 3
// and c = 1 a day was missed, so the streak restarts at day 0 and that day's claim opens. A fresh
// streak, d = 0 and c = -1, passes all the tests and opens the claim without a restart.
void RewardHandler::CheckReward() {
    RewardController* rc = RewardController::Instance(world());
    if (!rc) {
        LogSkippedStep(world(), "RewardController", "checking the reward");
        return;
    }
    const int64_t d = rc->Days();
    const int32_t c = world().prefs().GetInt(keys::kClaimed);

    if (d >= 4 && c == d) return;  // today's wheel already taken
    if (d >= 4 && c == d - 1) {
        OfferWheel();
        return;
    }
    if (d >= 0 && d <= 3 && c == d) return;  // today's fixed reward already taken
    if (d >= 1 && d <= 3 && c == d - 1) {
        SetClaimControl(true, ClaimColor);
        return;
    }
    // A wheel day that does not follow the day before is a missed day as well; letting it through
    // would spin a wheel that is hidden, and skip days 1 to 4 for good.
    if ((d >= 1 && c >= 1) || d >= 4) {
        // Update writes higher day numbers on this tile on wheel days, so a restarted streak has
        // to put the 5 back.
        if (Text* five = ChildText(DayFive.get()); five) five->text = "5";
        // The developer offset is included, and both dates and the difference are set together, so
        // that Days gives 0 at once and Update and ClaimReward already work with the new streak.
        const DateTime restart = world().clock().Now().AddDays(rc->i);
        world().prefs().SetInt(keys::kClaimed, -1);
        PrefCrypt::SetDate(world(), keys::kDate, restart);
        rc->oldDate = restart;
        rc->newDate = restart;
        rc->difference = 0;
    }
    HideWheel();
    SetClaimControl(true, ClaimColor);
}

// Runs twice on a wheel day: the first call finds no prize and spins, the second, made by Update,
// finds the prize and pays it. On days before 4 one call does everything.
void RewardHandler::ClaimReward() {
    RewardController* rc = RewardController::Instance(world());
    if (!rc) {
        LogSkippedStep(world(), "RewardController", "claiming the reward");
        return;
    }
    const int64_t d = rc->Days();
    GameObject* wheelObject = Wheel.get();
    auto* wheel = wheelObject ? wheelObject->GetComponent<WheelController>() : nullptr;
    const int32_t reward = wheel ? wheel->reward : 0;

    if (d >= 4 && reward <= 0) {
        if (!wheel) {
            LogSkippedStep(world(), "WheelController", "the wheel reward");
            return;
        }
        // Locks the button before the spin, so a second press cannot start another one while the
        // wheel turns.
        SetClaimUsable(false);
        wheel->Spin();
        SetBirdAnimation(true);
        PlaySoundEffect(world(), kSpinWheelSound);
        AchievementController::Advance(world(), "Lucky Spin", 1);
        return;
    }
    if (d < 4) {
        const int32_t amount = rc->DailyAmount();
        Show(RewardTab, true);
        if (Text* text = GrandChildText(RewardTab.get()))
            text->text = "+" + std::to_string(amount) + " Calculators";
        PlaySoundEffect(world(), kCoinUpSound);
        rc->dr.Add(amount);
        SetClaimControl(false, CompletedColor);
        // A day below 0, possible when the clock went back, is stored as -1, the value that means
        // nothing claimed yet; days 0 to 3 are stored as they are.
        const int32_t claimed = d >= 1 ? static_cast<int32_t>(d) : (d == 0 ? 0 : -1);
        world().prefs().SetInt(keys::kClaimed, claimed);
        AchievementController::Advance(world(), "Loyal Player", 1);
        return;
    }
    // Only reached with a prize above 0, which also means that wheel is not null here.
    if (ParticleSystem* burst = ps.get()) burst->Play();
    if (Button* big = BigButton.get()) big->interactable = false;
    rc->dr.Add(reward);
    // The prize is taken off the wheel once it is paid, so that it is not added a second time.
    wheel->reward = 0;
    SetClaimControl(false, CompletedColor);
    world().prefs().SetInt(keys::kClaimed, static_cast<int32_t>(d));
    wheelClaimed = true;
    AchievementController::Advance(world(), "Loyal Player", 1);
}

void RewardHandler::CloseReward() {
    Show(BlackBG, false);
    Show(WinningAmt, false);
    Show(RewardTab, false);
    EnableAllButtons();
}

void RewardHandler::Update() {
    RewardController* rc = RewardController::Instance(world());
    if (!rc) return;
    const int64_t d = rc->Days();
    if (Text* day = ClaimDay.get()) day->text = "Day  " + std::to_string(d + 1);

    GameObject* claim = Claim.get();
    auto* claimImage = claim ? claim->GetComponent<Image>() : nullptr;
    // The colour decides what the plate shows, so the scene's ClaimColor must differ from
    // CompletedColor; otherwise an open claim would show as hours left.
    if (claimImage && claimImage->color == CompletedColor) {
        if (d > 3) {
            if (Text* five = ChildText(DayFive.get())) five->text = std::to_string(d + 1);
        }
        // Hours until the next streak day: a difference of 90000 seconds is 25 hours, the hours
        // part is 1, and the plate says 23.
        SetPlate(NotTimeUp, std::to_string(24 - rc->HoursPart()) + " Hours Left");
        return;
    }
    if (d <= 3) {
        SetPlate(TimeClaim, "Claim  " + std::to_string(rc->DailyAmount()));
        return;
    }
    const int32_t reward = WheelReward();
    if (reward <= 0) {
        SetPlate({0.8f, 0.0f, 0.8f, 0.8f}, "Spin Wheel");
        // Cleared while no prize is there, so that the next prize is claimed automatically.
        wheelClaimed = false;
        return;
    }
    Show(Wheel, false);
    Show(Bird, false);
    Show(TapText, false);
    SetBirdAnimation(false);
    SetClaimUsable(true);
    SetPlate(TimeClaim, "Claim  " + std::to_string(reward));
    Show(BlackBG, true);
    if (Button* big = BigButton.get()) big->interactable = true;
    PlaySoundEffect(world(), kCoinUpSound);
    Show(WinningAmt, true);
    if (Text* won = WinningTxt.get()) won->text = "+" + std::to_string(reward) + " Calculators";
    // Set before ClaimReward plays the burst, so the length fits this prize: 350 coins give 2
    // seconds.
    if (ParticleSystem* burst = ps.get()) burst->duration = static_cast<float>(reward) / 175.0f;
    // ClaimReward sets wheelClaimed and CompletedColor, so later frames leave through the first
    // branch and this win display runs once.
    if (!wheelClaimed) ClaimReward();
}

}  // namespace calcora
