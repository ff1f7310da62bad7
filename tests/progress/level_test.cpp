/*
 * Checks how experience turns into levels, and how level, experience, coins and battery charge
 * reach the screen. The threshold and hit rules are called as plain functions; the rest runs in a
 * World whose stored preferences are the shared state. A test writes keys there, gives an award or
 * steps the world, and then reads keys, texts or log lines back. Awards and a running coin count
 * also re-check an open power-up shop, so one shop helper serves both groups of tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "powerups/power_up_controller.h"
#include "powerups/power_up_handler.h"
#include "progress/infobar.h"
#include "progress/level_base.h"
#include "progress/level_controller.h"
#include "progress/level_handler.h"
#include "progress/store_fixture.h"

namespace calcora {
namespace {

using store_test::MakeWorld;

// The log line for an achievement moved on by one. It must match the logged text to the letter,
// since the tests search for it.
std::string AdvanceLine(const std::string& name) {
    return "Achievement | '" + name + "' with the value '1'";
}

// An open power-up shop with one button; its price text tells whether the shop re-checked.
Text* OpenShopWithOneButton(World& world, int32_t level, int32_t price) {
    // The button's fields are filled inside the build scope, so they are all in place when the
    // scope closes at the return. The text handed back belongs to an object in the world and must
    // not be used after that world is gone.
    world.CreateObject("PowerUpShop")->AddComponent<PowerUpController>();
    World::BuildScope scope(world);
    GameObject* button = world.CreateObject("PowerUpButton");
    auto* handler = button->AddComponent<PowerUpHandler>();
    handler->level = level;
    handler->price = price;
    Text* cost = world.CreateObject("Cost", button)->AddComponent<Text>();
    handler->Cost = cost;
    cost->text = "unchecked";
    return cost;
}

// A threshold is the total experience at which level n ends, not the amount needed since the level
// before: level 1 ends at 83 and level 2 at 174. All the values lie below 2 to the 24th, where a
// float holds every whole number, so they can be compared exactly.
TEST(LevelBaseRulesTest, Thresholds) {
    const struct Case {
        int64_t n;
        float threshold;
    } cases[] = {{1, 83},       {2, 174},       {3, 276},       {4, 388},
                 {5, 512},      {10, 1358},     {25, 8740},     {50, 111945},
                 {75, 1336443}, {98, 13034430}, {99, 14391160}, {100, 15889109}};
    for (const Case& c : cases) EXPECT_EQ(LevelBase::Threshold(c.n), c.threshold) << c.n;
}

// The last row shows the sum: level / 10, a fixed 1.3, bonus / 80 in whole numbers and level *
// bonus / 640, cut to a whole number. For level 10 and bonus 80 that is 1 + 1.3 + 1 + 1.25 = 4.55,
// a hit of 4.
TEST(LevelBaseRulesTest, HitValues) {
    const struct Case {
        int firstLevel, lastLevel;
        int32_t bonus, hit;
    } cases[] = {
        {1, 7, 0, 1},     {8, 16, 0, 2},  {17, 26, 0, 3}, {27, 36, 0, 4}, {37, 47, 0, 5},
        {48, 48, 0, 6},   {57, 57, 0, 6}, {58, 58, 0, 7}, {1, 1, 80, 2},  {10, 10, 80, 4},
        {50, 50, 80, 13}, {1, 1, 79, 1},  // 79 / 80 is 0 in whole numbers; 79 / 640 adds too little
        {8, 8, 160, 6},                   // 0.8 + 1.3 + 2 + 2
    };
    for (const Case& c : cases) {
        // Both ends of a band are tested, as the edges are delicate. On paper 1.3 + level / 10 is
        // whole at 7, 17, 27, 37, 47 and 57, yet the table has 17, 27 and 37 open a band while 7,
        // 47 and 57 still close one. Adding in another order or precision can move them.
        for (int level = c.firstLevel; level <= c.lastLevel; ++level) {
            EXPECT_EQ(LevelBase::MaxHit(static_cast<float>(level), c.bonus), c.hit)
                << "level " << level << " bonus " << c.bonus;
        }
    }
}

// A new player at level 1 with 83 points to reach. The world is declared before the LevelBase,
// which is built on it and must not outlive it.
class LevelBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_test::InstallEmptyAchievementList(*world_);
        lb_.SetLevel(1);
        lb_.SetEndExp(83);
    }
    // Reads the store and not the fields of lb_, so a value that was never written back is
    // noticed.
    float Stored(std::string_view key) const { return world_->prefs().GetFloat(key); }

    std::unique_ptr<World> world_ = MakeWorld();
    LevelBase lb_{*world_};
};

TEST_F(LevelBaseTest, NewPlayerReachesLevelTwoAtTheTwentyFirstAnswer) {
    // Each answer is worth 4 points at level 1: twenty make 80, still short of 83, and the next
    // makes 84.
    for (int answer = 1; answer <= 20; ++answer) lb_.GiveExp();
    EXPECT_EQ(Stored(keys::kExperience), 80.0f);
    EXPECT_EQ(Stored(keys::kLevel), 1.0f);
    lb_.GiveExp();
    EXPECT_EQ(Stored(keys::kExperience), 84.0f);
    EXPECT_EQ(Stored(keys::kLevel), 2.0f);
    EXPECT_EQ(Stored(keys::kEndExp), 174.0f);
    EXPECT_EQ(world_->prefs().GetInt(keys::kExpDuring), 84);
}

// The gain is four times the hit for that level and bonus: level 8 hits 2 and gains 8, and level
// 50 with a bonus of 80 hits 13 and gains 52.
TEST_F(LevelBaseTest, GainPerAnswerByLevelAndBonus) {
    const struct Case {
        float level;
        int32_t bonus;
        float gain;
    } cases[] = {{1, 0, 4}, {7, 0, 4}, {8, 0, 8}, {17, 0, 12}, {1, 80, 8}, {50, 80, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        lb_.SetLevel(c.level);
        lb_.SetStrengthBonus(c.bonus);
        lb_.SetCurrentExp(0);
        // An end far out of reach keeps the award from raising the level in the middle of a case.
        lb_.SetEndExp(1e9f);
        lb_.GiveExp();
        EXPECT_EQ(Stored(keys::kExperience), c.gain);
        EXPECT_EQ(world_->prefs().GetInt(keys::kStrengthBonus), c.bonus);
    }
}

TEST_F(LevelBaseTest, OneLevelPerAwardAtMost) {
    // 500 points are past the ends of levels 1 to 4, at 83, 174, 276 and 388, but one award still
    // raises the level only once.
    lb_.GiveExpSpecific(500);
    EXPECT_EQ(Stored(keys::kLevel), 2.0f);
    EXPECT_EQ(Stored(keys::kEndExp), 174.0f);
    // The level catches up with the next award, however small, because 500.5 is already beyond
    // 174.
    lb_.GiveExpSpecific(0.5f);
    EXPECT_EQ(Stored(keys::kLevel), 3.0f);
    EXPECT_EQ(Stored(keys::kEndExp), 276.0f);
    EXPECT_EQ(Stored(keys::kExperience), 500.5f);
    EXPECT_EQ(world_->prefs().GetInt(keys::kExpDuring), 500) << "cut toward zero";
}

TEST_F(LevelBaseTest, TheStoreIsTheMasterCopy) {
    // Both values are changed behind the back of lb_. Had it worked from copies of its own, the
    // award would have been 4 points on top of 0 and not 8 on top of 82.
    world_->prefs().SetFloat(keys::kExperience, 82);
    world_->prefs().SetInt(keys::kStrengthBonus, 80);
    lb_.GiveExp();  // 8 points from the stored bonus
    EXPECT_EQ(Stored(keys::kExperience), 90.0f);
    EXPECT_EQ(lb_.level, 2.0f);
    EXPECT_EQ(lb_.GetLevel(), 2.0f);
}

// The level reached decides the band, not the level left: going from 4 to 5 opens the first, and 9
// to 10, 24 to 25, 49 to 50, 74 to 75 and 99 to 100 each open the next.
TEST_F(LevelBaseTest, LevelUpsAdvanceTheBandAchievement) {
    const struct Case {
        float from;
        const char* achievement;  // nothing below level 5
    } cases[] = {
        {3, nullptr},
        {4, "Realising Potential"},
        {8, "Realising Potential"},
        {9, "Counting without fingers"},
        {23, "Counting without fingers"},
        {24, "Mental Sum Expert"},
        {49, "Human Calculator"},
        {74, "Mathematician"},
        {98, "Mathematician"},
        {99, "The True Calcoran"},
        {150, "The True Calcoran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The log is shared by all the cases, so lines of the case before must go or they would be
        // counted again.
        world_->log().ClearCaptured();
        lb_.SetLevel(c.from);
        lb_.SetCurrentExp(0);
        // With the end at 1 and an award of 1 the total only equals the end, which is enough to go
        // up.
        lb_.SetEndExp(1);
        lb_.GiveExpSpecific(1);
        EXPECT_EQ(Stored(keys::kLevel), c.from + 1);
        // Counts the tail that all advance lines share, so an advance of a wrong achievement or of
        // two at once fails too.
        EXPECT_EQ(world_->log().CountContaining("' with the value '1'"), c.achievement ? 1 : 0);
        if (c.achievement) {
            EXPECT_TRUE(world_->log().Contains(AdvanceLine(c.achievement)));
        }
    }
}

TEST_F(LevelBaseTest, EveryAwardReChecksAnOpenShop) {
    Text* cost = OpenShopWithOneButton(*world_, 2, 10);
    // The button asks for level 2, and the 4 points take the player from 80 past 83 to that level.
    lb_.SetCurrentExp(80);
    lb_.GiveExp();  // 84: level 2
    EXPECT_EQ(cost->text, "10");
}

TEST(LevelControllerTest, FirstRunStartsAtLevelOne) {
    auto world = MakeWorld();
    auto* controller = world->CreateObject("Level")->AddComponent<LevelController>();
    world->Tick(1.0f / 60.0f);
    EXPECT_EQ(LevelController::Instance(*world), controller);
    EXPECT_EQ(world->prefs().GetFloat(keys::kLevel), 1.0f);
    EXPECT_EQ(world->prefs().GetFloat(keys::kEndExp), 83.0f);
    // Kept across scene loads, so the controller outlives the scene that made it.
    EXPECT_TRUE(controller->gameObject().keptAcrossLoads());

    // A returning player keeps what is stored.
    auto returning = MakeWorld();
    // Stored before the controller exists, as in a game started again. A first-run default written
    // over them would show as 1 and 83.
    returning->prefs().SetFloat(keys::kLevel, 12);
    returning->prefs().SetFloat(keys::kEndExp, 2000);
    returning->CreateObject("Level")->AddComponent<LevelController>();
    returning->Tick(1.0f / 60.0f);
    EXPECT_EQ(returning->prefs().GetFloat(keys::kLevel), 12.0f);
    EXPECT_EQ(returning->prefs().GetFloat(keys::kEndExp), 2000.0f);
}

TEST(LevelControllerTest, ALaterControllerRemovesItself) {
    auto world = MakeWorld();
    auto* first = world->CreateObject("Level")->AddComponent<LevelController>();
    world->Tick(1.0f / 60.0f);
    // Stands for leaving the scene. The first controller stays because it is kept across loads,
    // and the scene's own copy then meets it.
    world->UnloadSceneObjects();
    GameObject* copy = world->CreateObject("Level");
    copy->AddComponent<LevelController>();
    // The reference turns null when its object is destroyed, where the plain pointer would be left
    // dangling and could not be asked.
    Ref<GameObject> copyRef(copy);
    world->Tick(1.0f / 60.0f);
    EXPECT_EQ(LevelController::Instance(*world), first);
    EXPECT_EQ(copyRef.get(), nullptr);
}

TEST(LevelControllerTest, DeveloperKeys) {
    auto world = MakeWorld();
    world->CreateObject("Level")->AddComponent<LevelController>();
    world->Tick(1.0f / 60.0f);
    // The keys are switched on before the first press.
    world->input().developerKeys = true;
    world->input().PressKey(Key::L);
    world->Tick(1.0f / 60.0f);
    world->input().ReleaseKey(Key::L);
    EXPECT_EQ(world->prefs().GetFloat(keys::kExperience), 4.0f);
    world->input().PressKey(Key::I);
    world->Tick(1.0f / 60.0f);
    for (const char* line :
         {"Player Level: 1", "Player Current Exp: 4", "Player End Exp: 83", "Player Max Ht: 1"}) {
        EXPECT_TRUE(world->log().Contains(line)) << line;
    }
}

// The hub's level view: the fill image, the level object with its text, and a third child
// carrying the experience numbers.
TEST(LevelHandlerTest, ShowsLevelAndExperience) {
    auto world = MakeWorld();
    LevelHandler* handler = nullptr;
    Image* fill = nullptr;
    Text* levelText = nullptr;
    Text* numbers = nullptr;
    {
        World::BuildScope scope(*world);
        GameObject* view = world->CreateObject("LevelHandler");
        handler = view->AddComponent<LevelHandler>();
        fill = world->CreateObject("Fill", view)->AddComponent<Image>();
        GameObject* level = world->CreateObject("Level", view);
        levelText = level->AddComponent<Text>();
        // The handler gets no field for this text, unlike the fill and the level object. It has to
        // stay the third child, so the order of creation matters here.
        numbers = world->CreateObject("Numbers", view)->AddComponent<Text>();
        handler->Fill = fill;
        handler->Level = level;
    }
    // The fill uses the exact share, 124.5 of 174, while the numbers are cut to 124. An end of 0
    // must give an empty bar and not the result of dividing 0 by 0.
    const struct Case {
        float level, exp, endExp;
        float fill;
        const char* levelText;
        const char* numbers;
    } cases[] = {
        {1, 0, 83, 0.0f, "1", "0 / 83"},
        {2, 124.5f, 174, 124.5f / 174.0f, "2", "124 / 174"},
        {0, 0, 0, 0.0f, "0", "0 / 0"},  // before the controller's first start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        world->prefs().SetFloat(keys::kLevel, c.level);
        world->prefs().SetFloat(keys::kExperience, c.exp);
        world->prefs().SetFloat(keys::kEndExp, c.endExp);
        // One frame is enough for the view to take up new stored values; nothing has to tell it of
        // the change.
        world->Tick(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
        EXPECT_EQ(levelText->text, c.levelText);
        EXPECT_EQ(numbers->text, c.numbers);
    }
}

// The info bar with its three texts and two images.
class InfobarTest : public ::testing::Test {
  protected:
    // May be called again within a test: it makes a new world and sets all the pointers anew, so
    // those from an earlier call must not be kept.
    void Build(std::optional<BatteryState> state, int32_t coinsAtStart) {
        auto device = std::make_unique<FakeDevice>();
        device->battery = state;
        // The plain pointer is taken before ownership moves to the world and is good only as long
        // as that world lives.
        device_ = device.get();
        world_ = MakeWorld({}, std::move(device));
        // Stored before the bar is made, because the bar takes its starting balance from here
        // without a step.
        world_->prefs().SetInt(keys::kCoins, coinsAtStart);
        World::BuildScope scope(*world_);
        GameObject* bar = world_->CreateObject("Infobar");
        infobar_ = bar->AddComponent<Infobar>();
        coins_ = world_->CreateObject("Coins", bar)->AddComponent<Text>();
        percent_ = world_->CreateObject("BattPerc", bar)->AddComponent<Text>();
        exp_ = world_->CreateObject("Exp", bar)->AddComponent<Text>();
        GameObject* battery = world_->CreateObject("Batt", bar);
        // The width is overwritten by the charge; the height of 30 must stay as it is.
        battery->AddComponent<RectTransform>()->sizeDelta = {10, 30};
        batt_ = battery->AddComponent<Image>();
        charge_ = world_->CreateObject("BattCharge", bar)->AddComponent<Image>();
        infobar_->coins = coins_;
        infobar_->battPerc = percent_;
        infobar_->exp = exp_;
        infobar_->batt = batt_;
        infobar_->battCharge = charge_;
    }
    // Exactly one physics step.
    void Step() { world_->Tick(world_->time().fixedDeltaTime); }

    std::unique_ptr<World> world_;
    FakeDevice* device_ = nullptr;
    Infobar* infobar_ = nullptr;
    Text *coins_ = nullptr, *percent_ = nullptr, *exp_ = nullptr;
    Image *batt_ = nullptr, *charge_ = nullptr;
};

// The shown balance rises each step by a hundredth of what is missing, in whole numbers, and by at
// least 1. From 250 to 1000 the gaps are 750, 743 and 736, each giving 7; from 250 to 260 each
// step gives 1. Once the balance is reached it stays there.
TEST_F(InfobarTest, CoinsRunUpWhileTheFlagIsSet) {
    const struct Case {
        int32_t stored;
        std::vector<int32_t> shown;  // after each physics step
    } cases[] = {
        {260, {251, 252, 253}}, {1000, {257, 264, 271}},
        {351, {251, 252}},                     // a difference of exactly 100 rises by 1
        {252, {251, 252, 252}}, {100, {100}},  // spent coins: taken at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Build(BatteryState{}, 250);
        EXPECT_EQ(infobar_->currentMoney, 250);
        world_->prefs().SetInt(keys::kCoins, c.stored);
        Infobar::SetStartIncrement(*world_, true);
        for (int32_t shown : c.shown) {
            Step();
            EXPECT_EQ(infobar_->currentMoney, shown);
            EXPECT_EQ(coins_->text, std::to_string(shown));
        }
    }
}

TEST_F(InfobarTest, TheFlagClearsOnceTheBalanceIsReached) {
    Build(BatteryState{}, 250);
    world_->prefs().SetInt(keys::kCoins, 251);
    Infobar::SetStartIncrement(*world_, true);
    Step();
    // The step that reaches 251 leaves the flag set; only the next one finds nothing left to add
    // and clears it.
    EXPECT_TRUE(Infobar::startIncrement(*world_));
    Step();
    EXPECT_FALSE(Infobar::startIncrement(*world_));
    // Without the flag the stored balance shows at once.
    world_->prefs().SetInt(keys::kCoins, 900);
    Step();
    EXPECT_EQ(coins_->text, "900");
}

TEST_F(InfobarTest, TheShopIsReCheckedWhileTheCoinsRunUp) {
    Build(BatteryState{}, 250);
    Text* cost = OpenShopWithOneButton(*world_, 0, 300);
    // The shown and the stored balance agree and the flag is not set, so this step must leave the
    // shop alone.
    Step();
    EXPECT_EQ(cost->text, "unchecked") << "no run-up, no re-check";
    world_->prefs().SetInt(keys::kCoins, 1000);
    Infobar::SetStartIncrement(*world_, true);
    Step();
    EXPECT_EQ(cost->text, "300");
}

TEST_F(InfobarTest, ShowsExperience) {
    Build(BatteryState{}, 0);
    // 99.9 shows as 99: the value is cut, not rounded, so a point not yet fully earned is not
    // shown.
    world_->prefs().SetFloat(keys::kExperience, 99.9f);
    world_->prefs().SetFloat(keys::kEndExp, 174);
    Step();
    EXPECT_EQ(exp_->text, "99 / 174");
}

// The width is the charge in percent. 15 percent is still red and 30 percent still yellow, and the
// charging image shows only while charging. 0.57f lies slightly below 0.57, so cutting the
// percentage in double precision would give 56.
TEST_F(InfobarTest, Battery) {
    const glm::vec4 red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
    const struct Case {
        std::optional<BatteryState> battery;
        float width;
        const char* text;
        glm::vec4 color;
        float chargeAlpha;
    } cases[] = {
        {BatteryState{0.1f, false}, 10, "10%", red, 0},
        {BatteryState{0.15f, true}, 15, "15%", red, 1},
        {BatteryState{0.3f, false}, 30, "30%", yellow, 0},
        {BatteryState{0.57f, false}, 57, "57%", green, 0},
        {BatteryState{1.0f, true}, 100, "100%", green, 1},
        {std::nullopt, 100, "100%", green, 0},  // no battery: full, not charging
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Build(c.battery, 0);
        Step();
        EXPECT_FLOAT_EQ(batt_->rectTransform()->sizeDelta.x, c.width);
        EXPECT_EQ(batt_->rectTransform()->sizeDelta.y, 30.0f);
        EXPECT_EQ(percent_->text, c.text);
        EXPECT_EQ(batt_->color, c.color);
        EXPECT_EQ(charge_->color, glm::vec4(0, 0, 0, c.chargeAlpha));
    }
}

TEST_F(InfobarTest, TheFlagIsPerWorld) {
    // Two worlds live side by side here. The flag set in one must not show in the other, which a
    // single global flag would not manage.
    auto other = MakeWorld();
    Build(BatteryState{}, 0);
    Infobar::SetStartIncrement(*world_, true);
    EXPECT_FALSE(Infobar::startIncrement(*other));
}

}  // namespace
}  // namespace calcora
