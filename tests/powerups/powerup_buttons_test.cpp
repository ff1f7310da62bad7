// Which power-up buttons a round shows, and what each is made of.
#include "powerups/powerup_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "powerups/equipped_powerups.h"
#include "powerups/powerup_bench.h"
#include "powerups/powerup_button.h"
#include "progress/shop.h"

namespace calcora {
namespace {

using powerup_test::PowerupBench;

// Keeps the order of the bench's buttons, so one comparison checks which buttons exist, how many
// there are and how they are ordered.
std::vector<std::string> ButtonNames(const PowerupBench& bench) {
    std::vector<std::string> names;
    for (const GameObject* button : bench.buttons) names.push_back(button->name());
    return names;
}

// One loadout and the buttons it should give. The list is shorter than the ids when a slot is
// empty, because an empty slot leaves no hole: {102, 0, 302} gives two buttons.
struct SlotsRow {
    const char* what;
    std::array<int32_t, 3> ids;
    std::vector<std::string> buttons;  // in slot order
};

// The plain TEST cases below share this name but not this fixture. The parameterised ones are
// registered as Slots/EquippedButtons, so the two kinds do not clash.
class EquippedButtons : public ::testing::TestWithParam<SlotsRow> {};

TEST_P(EquippedButtons, OneButtonPerEquippedSlotInSlotOrder) {
    const SlotsRow& row = GetParam();
    PowerupBench bench(row.ids);
    EXPECT_EQ(ButtonNames(bench), row.buttons);
    // The power-ups stay on the player whatever is equipped.
    for (std::string_view name : kPowerupNames) {
        EXPECT_NE(FindPowerup(*bench.player, name), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, EquippedButtons,
    ::testing::Values(
        SlotsRow{"AllThree",
                 {powerup_test::kTeleport, powerup_test::kSpawnCube, powerup_test::kInstantAnswer},
                 {"TeleportButton", "SpawnCubeButton", "InstantAnswerButton"}},
        SlotsRow{"MiddleEmpty",
                 {powerup_test::kNoSlowDown, 0, powerup_test::kBonusReward},
                 {"NoSlowDownButton", "BonusRewardButton"}},
        SlotsRow{"OnlyTheLast", {0, 0, powerup_test::kSkipQuestion}, {"SkipQuestionButton"}},
        SlotsRow{"None", {0, 0, 0}, {}}),
    [](const ::testing::TestParamInfo<SlotsRow>& info) { return info.param.what; });

TEST(EquippedButtons, EachButtonIsItsPowerupsAndHasTheLookTheRoundExpects) {
    PowerupBench bench({powerup_test::kThreePossibleAnswers, powerup_test::kSpeed, 0});
    // An ASSERT, because the lines below index both buttons.
    ASSERT_EQ(bench.buttons.size(), 2u);
    const GameObject& first = *bench.buttons[0];
    EXPECT_NE(first.GetComponent<ThreePossibleAnswersUI>(), nullptr);
    // Compares addresses: the button must refer to the component on the player, not to another one
    // of the same kind.
    EXPECT_EQ(first.GetComponent<PowerupButton>()->Powerup(),
              &bench.Powerup("ThreePossibleAnswers"));
    const Image& ring = *first.GetComponent<Image>();
    EXPECT_EQ(ring.type, Image::Type::Filled);
    EXPECT_EQ(ring.fillMethod, Image::FillMethod::Radial360);
    EXPECT_GT(ring.cornerRadius, 0.0f);
    // Child order matters here, as the bench's CountdownOf also takes child 1 for the countdown.
    ASSERT_GE(first.children().size(), 2u);
    EXPECT_NE(first.children()[0]->GetComponent<Image>(), nullptr);  // the icon
    EXPECT_EQ(first.children()[0]->Find("Name")->GetComponent<Text>()->text,
              "Three Possible Answers");
    EXPECT_NE(first.children()[1]->GetComponent<Text>(), nullptr);  // the countdown

    // A tap works on the button's own power-up only.
    bench.ButtonOf(1).Press();
    // No frame runs after the press, so the timer still holds its full ten seconds and can be
    // compared exactly.
    EXPECT_EQ(bench.Powerup("Speed").effectTimer, 10.0f);
    EXPECT_EQ(bench.Powerup("ThreePossibleAnswers").coolDownTimer, 0.0f);
}

// The unknown id sits in slot 1 and a known one in slot 2, which shows that a bad slot does not
// stop the slots after it. The log message names the slot.
TEST(EquippedButtons, AnIdTheCatalogueLacksShowsNoButtonAndIsLogged) {
    PowerupBench bench({999, powerup_test::kAddTime, 0});
    EXPECT_EQ(ButtonNames(bench), std::vector<std::string>{"AddTimeButton"});
    EXPECT_TRUE(bench.world.log().Contains("Powerup1 Id 999 is not in the power-up catalogue"));
}

// Builds a bare world instead of the bench, to leave the assets folder unset. The missing
// catalogue must give an empty list and a log entry.
TEST(EquippedButtons, WithoutTheCatalogueNoButtonIsShown) {
    World world(QuietWorldOptions(1));  // no assets folder
    powerup_test::Equip(world, {powerup_test::kSpeed, 0, 0});
    EXPECT_TRUE(EquippedPowerups(world).empty());
    EXPECT_TRUE(world.log().Contains("Catalogue not found: PowerUps"));
}

// Runs over the catalogue in the source assets. The set folds duplicates, so with one entry per
// power-up, two entries leading to the same class would leave it one short of kPowerupNames.
TEST(EquippedButtons, EveryCatalogueEntryNamesADifferentPowerup) {
    World world(QuietWorldOptions(1));
    world.resources().SetAssetsDir(CALCORA_SOURCE_ASSETS);
    Shop shop;
    ASSERT_TRUE(shop.Init(*world.resources().LoadText(kPowerupCatalogue), world.log()));
    std::set<std::string> classes;
    for (const auto* list : {&shop.PowerUps1, &shop.PowerUps2, &shop.PowerUps3}) {
        for (const Item& item : *list) {
            const std::string powerup = PowerupClassOf(item.name);
            EXPECT_FALSE(powerup.empty()) << item.name;
            classes.insert(powerup);
        }
    }
    EXPECT_EQ(classes.size(), kPowerupNames.size());
    // An unknown item name gives an empty string, which is what gives the empty() check in the
    // loop its meaning.
    EXPECT_EQ(PowerupClassOf("Shield"), "");
}

}  // namespace
}  // namespace calcora
