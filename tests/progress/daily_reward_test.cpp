/*
 * Drives the daily reward through a small hub scene: a stored start date and last claimed day
 * decide what the panel offers, a press pays it, and the balance ends up in the coins preference.
 * Day state is written before the scene is built, and frames are then ticked so the controller and
 * panel can catch up before the labels are read. The later tests take the wallet and the prize
 * wheel on their own, without the panel. Dates come from a clock the tests control, so a day
 * passes without waiting.
 */
#include "progress/daily_reward.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "flow/pref_keys.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/hub_fixture.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/reward_handler.h"
#include "progress/wheel_controller.h"

namespace calcora {
namespace {

using hub_test::Make;
using hub_test::MakeWorld;

constexpr glm::vec4 kCompleted{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kClaim{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNotTimeUp{0.9f, 0.3f, 0.3f, 1.0f};
constexpr glm::vec4 kTimeClaim{0.3f, 0.9f, 0.3f, 1.0f};

// The hub's daily-reward panel and the wallet's controller.
struct RewardRig {
    // The pointers refer to objects of the world given to MakeRewardRig, so a rig must be built
    // anew whenever that world is replaced.
    RewardController* controller = nullptr;
    RewardHandler* handler = nullptr;
    Button* claim = nullptr;
    Text* plate = nullptr;
    Text* day = nullptr;
    Text* dayFive = nullptr;
    Text* tab = nullptr;
    WheelController* wheel = nullptr;
    Animator* bird = nullptr;
    ParticleSystem* burst = nullptr;
    Button* otherButton = nullptr;
};

RewardRig MakeRewardRig(World& w, std::vector<int32_t> segments = {}) {
    // The scope holds Awake back until it ends, so the components find their references and
    // content already filled in. Setting a field after the return would be too late for anything
    // read in Awake.
    World::BuildScope scope(w);
    RewardRig rig;
    // The achievement list is not under test here: an empty one keeps its rewards out.
    Make<AchievementController>(w, "Achievements")->listAsset = "";

    GameObject* panel = w.CreateObject("DailyReward");
    rig.handler = panel->AddComponent<RewardHandler>();
    RewardHandler& h = *rig.handler;
    h.CompletedColor = kCompleted;
    h.ClaimColor = kClaim;
    h.NotTimeUp = kNotTimeUp;
    h.TimeClaim = kTimeClaim;
    rig.claim = Make<Button>(w, "Claim", panel);
    rig.claim->gameObject().AddComponent<Image>();
    h.Claim = &rig.claim->gameObject();
    h.ClaimTime = Make<Image>(w, "ClaimTime", panel);
    rig.plate = Make<Text>(w, "Label", &h.ClaimTime->gameObject());
    rig.day = Make<Text>(w, "ClaimDay", panel);
    h.ClaimDay = rig.day;
    h.DayFive = w.CreateObject("DayFive", panel);
    rig.dayFive = Make<Text>(w, "Number", h.DayFive.get());
    rig.dayFive->text = "5";
    rig.wheel = Make<WheelController>(w, "Wheel", panel);
    // With no segments given the wheel keeps its own list. A test that needs a known prize passes
    // a single segment, which leaves the spin nothing else to land on.
    if (!segments.empty()) rig.wheel->rewardList = segments;
    h.Wheel = &rig.wheel->gameObject();
    rig.bird = Make<Animator>(w, "Bird", panel);
    // The bird starts disabled so that the wheel test can tell that the press switched it on and
    // the end of the spin switched it off again.
    rig.bird->SetEnabled(false);
    h.Bird = &rig.bird->gameObject();
    h.BlackBG = w.CreateObject("BlackBG", panel);
    h.TapText = w.CreateObject("TapText", panel);
    h.BigButton = Make<Button>(w, "BigButton", panel);
    rig.burst = Make<ParticleSystem>(w, "Coins", panel);
    h.particlesSystem = &rig.burst->gameObject();
    h.WinningAmt = w.CreateObject("WinningAmt", panel);
    h.WinningTxt = Make<Text>(w, "WinningTxt", h.WinningAmt.get());
    h.RewardTab = w.CreateObject("RewardTab", panel);
    rig.tab = Make<Text>(w, "Amount", w.CreateObject("Frame", h.RewardTab.get()));
    // These start hidden, so an active one later proves that the panel showed it.
    for (const Ref<GameObject>& hidden :
         {h.Wheel, h.Bird, h.BlackBG, h.TapText, h.WinningAmt, h.RewardTab})
        hidden->SetActive(false);
    rig.otherButton = Make<Button>(w, "Play", panel);
    // The tag marks a button outside the reward flow. The wheel day must make it unusable, and
    // CloseReward must give it back.
    rig.otherButton->gameObject().SetTag("DisableButtons");

    rig.controller = Make<RewardController>(w, "RewardController");
    return rig;
}

class DailyRewardTest : public ::testing::Test {
  protected:
    hub_test::ClockedWorld world_ = MakeWorld();
    World& w() { return *world_; }
    int Coins() { return w().prefs().GetInt(keys::kCoins); }
    int Claimed() { return w().prefs().GetInt(keys::kClaimed); }
    // Call this before MakeRewardRig, so that the controller starts from these values. The day
    // index D is the whole days since the stored date, so daysAgo 4 gives D 4, and a negative
    // value puts the start in the future.
    void StartStreak(int daysAgo, int claimed) {
        PrefCrypt::SetDate(w(), keys::kDate, world_.clock->Now().AddDays(-daysAgo));
        w().prefs().SetInt(keys::kClaimed, claimed);
    }
    // One frame is 0.02 s, so 50 frames make a second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w().Tick(0.02f);
    }
};

// With nothing stored, the last claimed day becomes -1, which makes today, D 0, the next day to
// claim and worth 50. Claiming moves it to 0, and a second press on the same day must pay nothing.
TEST_F(DailyRewardTest, FirstStartCreatesTheKeysAndOffersFifty) {
    RewardRig rig = MakeRewardRig(w());
    Frames(2);
    EXPECT_EQ(PrefCrypt::GetDate(w(), keys::kDate), world_.clock->Now());
    EXPECT_EQ(Claimed(), -1);
    EXPECT_TRUE(w().prefs().HasKey(keys::kCoins));
    EXPECT_EQ(rig.plate->text, "Claim  50");
    EXPECT_EQ(rig.day->text, "Day  1");

    rig.claim->Press();
    EXPECT_EQ(Coins(), 50);
    // The wallet in memory and the stored coins must agree after a payment.
    EXPECT_EQ(rig.controller->dr.Get(), 50);
    EXPECT_EQ(Claimed(), 0);
    EXPECT_EQ(rig.tab->text, "+50 Calculators");
    EXPECT_TRUE(rig.handler->RewardTab->activeSelf());
    EXPECT_FALSE(rig.claim->IsInteractable());

    Frames(1);
    EXPECT_EQ(rig.plate->text, "24 Hours Left");
    // After 3 h 1 min, 20 h 59 min remain and the plate says 21. The clock alone does not change
    // the label here: the rewards are refreshed and a frame is run first.
    world_.clock->Advance(3 * 3600 + 60);
    rig.controller->RefreshRewards();
    Frames(1);
    EXPECT_EQ(rig.plate->text, "21 Hours Left");
    rig.claim->Press();  // nothing left to claim today
    EXPECT_EQ(Coins(), 50);
}

// Day index D (whole days since the streak start) against the last claimed day C.
TEST_F(DailyRewardTest, StreakRows) {
    // An unbroken streak pays 50 * (D + 1): D 3 after C 2 gives 200. A claim without a restart
    // stores D itself, so D 2, C 0 pays 50 and leaves 2. A restart stores 0 instead. The same gap
    // of two restarts at D 3, C 1 but not at D 2, C 0.
    const struct {
        int days;
        int claimed;
        const char* plate;  // before claiming
        int coins;          // paid by a press of the claim control
        int claimedAfter;
    } rows[] = {
        {1, 0, "Claim  100", 100, 1},  {2, 1, "Claim  150", 150, 2},  {3, 2, "Claim  200", 200, 3},
        {2, 0, "Claim  50", 50, 2},   // a skipped day after day 1: no reset
        {3, 1, "Claim  50", 50, 0},   // two days missed: the streak starts again
        {5, -1, "Claim  50", 50, 0},  // a wheel day never earned: starts again
        {9, 2, "Claim  50", 50, 0},    {1, 1, "24 Hours Left", 0, 1},  // already claimed today
        {4, 4, "24 Hours Left", 0, 4}, {-1, -1, "Claim  50", 50, -1},  // the clock went back
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("D " + std::to_string(row.days) + ", C " + std::to_string(row.claimed));
        // A fresh world for each row keeps coins, dates and claims of the previous row out.
        world_ = MakeWorld();
        StartStreak(row.days, row.claimed);
        RewardRig rig = MakeRewardRig(w());
        Frames(2);
        EXPECT_EQ(rig.plate->text, row.plate);
        rig.claim->Press();
        EXPECT_EQ(Coins(), row.coins);
        EXPECT_EQ(Claimed(), row.claimedAfter);
        // Picks out the restarted streaks. The start date must move to today along with the
        // claimed day, or the next visit would still count days from the old start.
        if (row.claimedAfter == 0 && row.days > 0) {
            // The new streak starts today.
            EXPECT_EQ(PrefCrypt::GetDate(w(), keys::kDate), world_.clock->Now());
            EXPECT_EQ(rig.dayFive->text, "5");
        }
    }
}

// D 4 after C 3 replaces the fixed amount with a spin. The single segment makes the prize certain:
// 350, paid when the wheel stops and not at the press.
TEST_F(DailyRewardTest, WheelDayOffersTheWheelAndPaysTheSegmentWon) {
    StartStreak(4, 3);
    RewardRig rig = MakeRewardRig(w(), {350});
    Frames(2);
    EXPECT_TRUE(rig.handler->Wheel->activeSelf());
    EXPECT_TRUE(rig.handler->BlackBG->activeSelf());
    EXPECT_FALSE(rig.otherButton->interactable);
    EXPECT_EQ(rig.plate->text, "Spin Wheel");
    EXPECT_EQ(rig.handler->ClaimTime->color, glm::vec4(0.8f, 0.0f, 0.8f, 0.8f));
    // The label counts from one, so D 4 reads as day 5.
    EXPECT_EQ(rig.day->text, "Day  5");

    rig.claim->Press();
    EXPECT_TRUE(rig.wheel->spinning);
    EXPECT_FALSE(rig.claim->IsInteractable());
    EXPECT_TRUE(rig.bird->enabled());
    rig.claim->Press();  // ignored while it spins
    // 700 frames are 14 s, enough for the longest spin to end and be paid.
    Frames(700);         // at most 12 s of spin
    EXPECT_FALSE(rig.wheel->spinning);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Claimed(), 4);
    // The wheel's reward is back to 0 once it is paid, so later frames cannot pay it again. The
    // unchanged 350 after CloseReward confirms it.
    EXPECT_EQ(rig.wheel->Reward(), 0);
    EXPECT_EQ(rig.handler->WinningTxt->text, "+350 Calculators");
    EXPECT_TRUE(rig.handler->WinningAmt->activeSelf());
    EXPECT_FLOAT_EQ(rig.burst->duration, 2.0f);
    EXPECT_EQ(rig.burst->playCount(), 1);
    EXPECT_FALSE(rig.bird->enabled());
    EXPECT_FALSE(rig.handler->Wheel->activeSelf());

    Frames(1);
    EXPECT_EQ(rig.plate->text, "24 Hours Left");
    EXPECT_EQ(rig.dayFive->text, "5");
    rig.handler->CloseReward();
    EXPECT_FALSE(rig.handler->WinningAmt->activeSelf());
    EXPECT_TRUE(rig.otherButton->interactable);
    EXPECT_EQ(Coins(), 350);
}

// D 5 gets the wheel because C is 4, the wheel day before it. In StreakRows the same D 5 with C -1
// starts the streak again.
TEST_F(DailyRewardTest, TheNextWheelDayFollowsAWheelDay) {
    StartStreak(5, 4);
    RewardRig rig = MakeRewardRig(w(), {100});
    Frames(2);
    EXPECT_EQ(rig.plate->text, "Spin Wheel");
    EXPECT_EQ(rig.day->text, "Day  6");
}

TEST_F(DailyRewardTest, DeveloperKeysAnswerOnlyWhenSwitchedOn) {
    StartStreak(0, 0);
    RewardRig rig = MakeRewardRig(w());
    Frames(2);
    EXPECT_EQ(rig.plate->text, "24 Hours Left");

    // With developerKeys off, the same two keys must leave the coins alone.
    w().input().PressKey(Key::K);
    w().input().PressKey(Key::A);
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(rig.controller->i, 0);

    w().input().developerKeys = true;
    // The keys are released and a frame is run before they are pressed again, so the second press
    // arrives as a new one and not as a key still held.
    w().input().ReleaseKey(Key::K);
    w().input().ReleaseKey(Key::A);
    Frames(1);
    w().input().PressKey(Key::K);
    w().input().PressKey(Key::A);
    Frames(1);
    // Together the two keys bring 5000 coins and move the day count from 0 to 1. D 1 after C 0 is
    // worth 100, which the plate shows one frame later.
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(rig.controller->i, 1);
    EXPECT_EQ(rig.controller->Days(), 1);
    Frames(1);
    EXPECT_EQ(rig.plate->text, "Claim  100");

    w().input().ReleaseKey(Key::K);
    w().input().ReleaseKey(Key::A);
    Frames(1);
    w().input().PressKey(Key::Delete);
    Frames(1);
    // Delete removes the stored keys and also clears the wallet in memory; a balance left there
    // could be written back by the next Add.
    EXPECT_FALSE(w().prefs().HasKey(keys::kCoins));
    EXPECT_FALSE(w().prefs().HasKey(keys::kDate));
    EXPECT_EQ(rig.controller->dr.Get(), 0);
}

TEST_F(DailyRewardTest, ASecondControllerRemovesItself) {
    RewardRig rig = MakeRewardRig(w());
    Frames(2);
    rig.controller->dr.Add(70);
    // Held as a Ref because the object goes away during the next frame: the Ref then tests false,
    // where a raw pointer would dangle.
    Ref<GameObject> copy = &Make<RewardController>(w(), "Copy")->gameObject();
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(RewardController::Instance(w()), rig.controller);
    EXPECT_TRUE(rig.controller->gameObject().keptAcrossLoads());
    // The copy must not reset or overwrite the balance of the controller that stays.
    EXPECT_EQ(Coins(), 70);
}

// Add and Minus write the new balance to the preference, and Set changes only the wallet in
// memory. A balance may go below zero: 125 - 200 gives -75.
TEST(Wallet, AddAndMinusMirrorTheBalanceToCoins) {
    auto world = MakeWorld();
    DailyReward wallet(*world);
    wallet.Set(100);
    wallet.Add(25);
    EXPECT_EQ(world->prefs().GetInt(keys::kCoins), 125);
    wallet.Minus(200);
    EXPECT_EQ(wallet.Get(), -75);
    EXPECT_EQ(world->prefs().GetInt(keys::kCoins), -75);
    wallet.Set(5);  // a plain accessor
    EXPECT_EQ(world->prefs().GetInt(keys::kCoins), -75);

    // Without a controller the stored balance is changed, not lost.
    RewardController::AddCoins(*world, 10);
    EXPECT_EQ(world->prefs().GetInt(keys::kCoins), -65);
}

// Signed overflow is undefined in C++, so the total has to be bounded before it is stored as an
// int. INT_MAX - 10 plus 100 stays at INT_MAX, and the lower end mirrors it.
TEST(Wallet, TheTotalStopsAtItsBoundsInsteadOfWrapping) {
    auto world = MakeWorld();
    DailyReward wallet(*world);
    wallet.Set(INT_MAX - 10);
    wallet.Add(100);
    EXPECT_EQ(wallet.Get(), INT_MAX);
    EXPECT_EQ(world->prefs().GetInt(keys::kCoins), INT_MAX);
    wallet.Set(INT_MIN + 10);
    wallet.Minus(100);
    EXPECT_EQ(wallet.Get(), INT_MIN);
}

// Only the day right after the last claimed one earns more than 50, and only up to day 3: D 4, C 3
// is the wheel day and gives 50, not 250.
TEST(Wallet, DailyAmount) {
    const struct {
        int64_t days;
        int32_t claimed;
        int32_t amount;
    } rows[] = {{3, 2, 200}, {2, 1, 150}, {1, 0, 100}, {0, -1, 50},
                {2, 0, 50},  {3, 3, 50},  {4, 3, 50},  {-2, -1, 50}};
    for (const auto& r : rows)
        EXPECT_EQ(DailyReward::DailyAmount(r.days, r.claimed), r.amount)
            << r.days << " " << r.claimed;
}

// ---- the wheel -----------------------------------------------------------------------------

// Scene content is set before Awake, as a scene builder does.
WheelController* MakeWheel(World& world, std::vector<int32_t> segments, std::string asset = "") {
    // The scope closes on return, so the caller gets a wheel whose Awake has run and whose angle
    // can be read without a frame.
    World::BuildScope scope(world);
    auto* wheel = Make<WheelController>(world, "Wheel");
    wheel->segmentsAsset = std::move(asset);
    wheel->rewardList = std::move(segments);
    return wheel;
}

TEST(Wheel, AnglePerSegmentIsAWholeNumberOfDegrees) {
    auto world = MakeWorld();
    // Seven segments give 360 / 7 = 51.43, kept as 51. No segments must give 0 and not a division
    // by zero.
    for (const auto& [count, angle] : {std::pair{8, 45.0f}, {7, 51.0f}, {1, 360.0f}, {0, 0.0f}}) {
        auto* wheel = MakeWheel(*world, std::vector<int32_t>(static_cast<size_t>(count), 100));
        EXPECT_FLOAT_EQ(wheel->angle, angle) << count;
    }
}

TEST(Wheel, ShippedSegmentsAndSpinLandingFollowTheFormula) {
    auto world = MakeWorld();
    auto* wheel = Make<WheelController>(*world, "Wheel");
    ASSERT_EQ(wheel->rewardList.size(), 8u);
    EXPECT_FALSE(wheel->animationCurves.empty());
    EXPECT_FLOAT_EQ(wheel->angle, 45.0f);
    for (int spin = 0; spin < 5; ++spin) {
        // The landing formula counts from angle 0, so the previous spin's rotation is cleared
        // first.
        wheel->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        wheel->Spin();
        ASSERT_TRUE(wheel->spinning);
        const float time = wheel->randomTime;
        const int number = wheel->rewardNumber;
        EXPECT_GE(time, 5.0f);
        EXPECT_LE(time, 6.0f);
        // These two stop the test before number is used as an index into rewardList below.
        ASSERT_GE(number, 0);
        ASSERT_LT(number, 8);
        wheel->Spin();  // ignored while spinning
        EXPECT_EQ(wheel->rewardNumber, number);
        // The frame limit makes a wheel that does not stop fail the test instead of hanging it.
        for (int i = 0; i < 700 && wheel->spinning; ++i) world->Tick(0.02f);
        EXPECT_FALSE(wheel->spinning);
        EXPECT_EQ(wheel->Reward(), wheel->rewardList[static_cast<size_t>(number)]);
        // For a time of 5.5 and segment 3, 1980 + 135 = 2115 degrees, which is 315 after whole
        // turns are taken off.
        const float target = std::fmod(360.0f * time + 45.0f * number, 360.0f);
        const float landed = std::fmod(wheel->transform().eulerAngles().z + 360.0f, 360.0f);
        const float off = std::fabs(landed - target);
        // The last frame stops just short of the end of the curve; nothing snaps it.
        EXPECT_LT(std::min(off, 360.0f - off), 2.0f) << landed << " vs " << target;
        wheel->Set(0);
    }
}

// One unreadable entry rejects the whole list, so the valid 100 before it is not kept. Spin on an
// empty list must log and return without setting spinning, as there is no segment to choose.
TEST(Wheel, BadContentIsLoggedAndLeavesNoSegments) {
    auto world = MakeWorld();
    world->resources().RegisterText("BadWheel", R"({"segments": [100, "two"]})");
    auto* wheel = MakeWheel(*world, {}, "BadWheel");
    EXPECT_TRUE(wheel->rewardList.empty());
    EXPECT_TRUE(world->log().Contains("Wheel content unreadable: BadWheel"));
    wheel->Spin();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(world->log().Contains("Wheel has no segments"));
}

}  // namespace
}  // namespace calcora
