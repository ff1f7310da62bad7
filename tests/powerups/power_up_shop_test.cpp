/*
 * Plays through the hub's power-up page: opening it, selecting a slot, then tapping power-ups to
 * buy and equip them. The fixture registers a small catalogue, templates and a scene whose builder
 * wires the page together, and the tests press its buttons and read the results from widgets and
 * preferences. A slot has to be selected before a tap can buy or equip, and a power-up with a
 * price takes two taps, one for each. Purchases and slots are kept in preferences, which is how
 * they outlast a change of scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/power_up_colors.h"
#include "powerups/power_up_controller.h"
#include "powerups/power_up_handler.h"
#include "powerups/slot_handler.h"
#include "progress/achievement_controller.h"
#include "progress/hub_fixture.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"

namespace calcora {
namespace {

using hub_test::Make;
using hub_test::MakeWorld;
using keys::PowerupField;

// Each list covers a different need. At the fixture's level of 3, Teleport can be bought with 50
// coins, Jump is locked until level 5, and the others are free. The armour values differ, so a sum
// shows which power-ups are equipped.
constexpr const char* kCatalogue = R"({
  "PowerUps1": [
    {"icon": "P/Speed", "name": "Speed", "armor": 10, "price": 0, "description": "Fast", "id": 1, "level": 1},
    {"icon": "P/Teleport", "name": "Teleport", "armor": 15, "price": 50, "description": "Zap", "id": 2, "level": 1},
    {"icon": "P/Jump", "name": "Jump", "armor": 25, "price": 100, "description": "Hop", "id": 3, "level": 5}
  ],
  "PowerUps2": [
    {"icon": "P/Shield", "name": "Shield", "armor": 20, "price": 0, "description": "Safe", "id": 4, "level": 1},
    {"icon": "P/Half", "name": "Half", "armor": 5, "price": 0, "description": "Less", "id": 5, "level": 1}
  ],
  "PowerUps3": [
    {"icon": "P/Bonus", "name": "Bonus", "armor": 30, "price": 0, "description": "More", "id": 6, "level": 1}
  ]
})";

// What the shop's colours mean: out of reach, affordable, owned or free.
constexpr glm::vec4 kRed = kPowerUpRed;
constexpr glm::vec4 kGreen = kPowerUpGreen;
constexpr glm::vec4 kWhite = kPowerUpWhite;

// The hub's power-up page: the detail view, the slot row with its one scene slot, the three
// lists, and the templates of a power-up button and of a slot.
class PowerUpShopTest : public ::testing::Test {
  protected:
    PowerUpShopTest() {
        World& world = w();
        // Two levels short of what Jump asks for.
        world.prefs().SetFloat(keys::kLevel, 3.0f);
        world.resources().RegisterText("TestPowerUps", kCatalogue);
        for (const char* icon :
             {"P/Speed", "P/Teleport", "P/Jump", "P/Shield", "P/Half", "P/Bonus"})
            world.resources().RegisterSprite(icon, Sprite{});
        // The template reads the fixture's pointers when a button is made, not when it is
        // registered. Build must therefore have filled them before the controller creates the
        // buttons.
        world.resources().RegisterTemplate("UI/PowerUpButton",
                                           [this](World& w, GameObject* parent) {
                                               GameObject* root = w.CreateObject("PowerUp", parent);
                                               root->AddComponent<Button>();
                                               root->AddComponent<Image>();
                                               auto* handler = root->AddComponent<PowerUpHandler>();
                                               handler->Icon = Make<Image>(w, "Icon", root);
                                               handler->Cost = Make<Text>(w, "Cost", root);
                                               handler->BigIcon = bigIcon_;
                                               handler->Name = name_;
                                               handler->Description = description_;
                                               handler->ContentSlot = slots_;
                                               handler->PowerupContent1 = lists_[0];
                                               handler->PowerupContent2 = lists_[1];
                                               handler->PowerupContent3 = lists_[2];
                                               return root;
                                           });
        // Only the parts inside the slot are set here; Build connects the rest of the page after
        // making it.
        world.resources().RegisterTemplate("UI/PowerUpSlot", [](World& w, GameObject* parent) {
            GameObject* root = w.CreateObject("Slot", parent);
            root->AddComponent<Button>();
            root->AddComponent<SlotHandler>()->Icon = Make<Image>(w, "Icon", root);
            return root;
        });
        // The builder runs on every load of the scene, so reopening the page makes new objects and
        // points the fixture at them.
        world.scenes().Register("NewUi", 0, [this](World& w) { Build(w); });
    }

    void Build(World& world) {
        Make<AchievementController>(world, "Achievements")->listAsset = "";
        Make<RewardController>(world, "RewardController");
        bigIcon_ = Make<Image>(world, "BigIcon");
        name_ = Make<Text>(world, "Name");
        description_ = Make<Text>(world, "Description");
        ring_ = world.CreateObject("SelRotation");
        // Starts hidden, so that a visible ring proves a slot was selected.
        ring_->SetActive(false);
        slots_ = world.CreateObject("ContentSlot");
        for (int k = 0; k < 3; ++k) {
            scrolls_[k] = world.CreateObject("PowerupScroll" + std::to_string(k + 1));
            // Hidden as well: opening the page is expected to show all three.
            scrolls_[k]->SetActive(false);
            lists_[k] = world.CreateObject("PowerupContent" + std::to_string(k + 1));
        }
        auto* controller = Make<PowerUpController>(world, "PowerUpController");
        controller->PowerUps = "TestPowerUps";
        controller->contentPanel1 = lists_[0];
        controller->contentPanel2 = lists_[1];
        controller->contentPanel3 = lists_[2];
        // Just one slot is built. The page makes the other two by cloning it, so the references
        // set below have to reach the clones.
        GameObject* slot = world.resources().Instantiate("UI/PowerUpSlot", slots_);
        // Away from the origin, so that a ring moved to this slot can be told from one that was
        // never moved.
        slot->transform().SetPosition({-4.0f, 1.0f, 0.0f});
        auto* handler = slot->GetComponent<SlotHandler>();
        handler->SelRotation = ring_;
        handler->BigIcon = bigIcon_;
        handler->Name = name_;
        handler->Description = description_;
        handler->PowerupScroll1 = scrolls_[0];
        handler->PowerupScroll2 = scrolls_[1];
        handler->PowerupScroll3 = scrolls_[2];
        handler->PowerupContent1 = lists_[0];
        handler->PowerupContent2 = lists_[1];
        handler->PowerupContent3 = lists_[2];
    }

    // Opens the page and waits past the slots' quarter second.
    void Open() {
        w().scenes().LoadScene("NewUi");
        // 20 frames of 0.02 s are 0.4 s.
        Frames(20);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w().Tick(0.02f);
    }

    World& w() { return *world_; }
    // Searches the lists anew at each call, because a reload replaces the buttons. An unknown name
    // throws, which fails the test with that name in place of a null access.
    PowerUpHandler& PowerUp(const std::string& name) {
        for (GameObject* list : lists_) {
            for (GameObject* child : list->children()) {
                auto* handler = child->GetComponent<PowerUpHandler>();
                if (handler->powerupName == name) return *handler;
            }
        }
        throw std::runtime_error("no power-up " + name);
    }
    void Tap(const std::string& name) { PowerUp(name).GetComponent<Button>()->Press(); }
    bool Clickable(const std::string& name) {
        return PowerUp(name).GetComponent<Button>()->interactable;
    }
    // The button's own image, whose colour shows whether the power-up is within reach. The
    // power-up's picture is a separate child, Icon.
    Image& Picture(const std::string& name) { return *PowerUp(name).GetComponent<Image>(); }
    SlotHandler& Slot(int n) {
        return *slots_->children().at(static_cast<size_t>(n))->GetComponent<SlotHandler>();
    }
    void Select(int n) { Slot(n).GetComponent<Button>()->Press(); }
    int Coins() { return w().prefs().GetInt(keys::kCoins); }
    // Once the page is open the reward controller has to be told the amount too. Before that there
    // is none, and the preference alone is set.
    void SetCoins(int coins) {
        w().prefs().SetInt(keys::kCoins, coins);
        if (RewardController* rewards = RewardController::Instance(w())) rewards->dr.Set(coins);
    }
    int Strength() { return w().prefs().GetInt(keys::kStrengthBonus); }

    // Owns the objects that the pointers below refer to. Build sets those pointers again each time
    // the page loads.
    hub_test::ClockedWorld world_ = MakeWorld();
    Image* bigIcon_ = nullptr;
    Text* name_ = nullptr;
    Text* description_ = nullptr;
    GameObject* ring_ = nullptr;
    GameObject* slots_ = nullptr;
    GameObject* scrolls_[3] = {};
    GameObject* lists_[3] = {};
};

TEST_F(PowerUpShopTest, TheSceneSlotMakesThreeSlotsAndTheListsAreBuilt) {
    Open();
    ASSERT_EQ(slots_->children().size(), 3u);
    // The third name has two suffixes: it is a clone of the second slot, not of the first.
    const char* names[] = {"Slot", "Slot(Clone)", "Slot(Clone)(Clone)"};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(slots_->children()[static_cast<size_t>(n)]->name(), names[n]);
        EXPECT_EQ(Slot(n).slotId, n);
        // An id of 0 marks an empty slot; the catalogue's own ids start at 1.
        EXPECT_EQ(Slot(n).id, 0);
        EXPECT_TRUE(scrolls_[n]->activeSelf());
    }
    EXPECT_EQ(lists_[0]->children().size(), 3u);
    EXPECT_EQ(lists_[1]->children().size(), 2u);
    EXPECT_EQ(lists_[2]->children().size(), 1u);
    EXPECT_EQ(PowerUp("Teleport").gameObject().tag(), "PowerUp");
    EXPECT_EQ(PowerUp("Teleport").armor, 15);
    EXPECT_EQ(PowerUp("Teleport").Icon->sprite, w().resources().LoadSprite("P/Teleport"));
}

TEST_F(PowerUpShopTest, ButtonsShowWhatTheLevelAndCoinsAllow) {
    // Ten coins short of Teleport's price. Jump shows the level it needs in place of a price, and
    // a free power-up shows no text at all.
    SetCoins(40);
    Open();
    EXPECT_EQ(PowerUp("Teleport").Cost->text, "50");
    EXPECT_EQ(PowerUp("Teleport").Cost->color, kRed);
    EXPECT_EQ(Picture("Teleport").color, kRed);
    EXPECT_EQ(PowerUp("Jump").Cost->text, "Lvl. 5");
    EXPECT_EQ(Picture("Jump").color, kRed);
    EXPECT_EQ(PowerUp("Speed").Cost->text, "");
    EXPECT_EQ(Picture("Speed").color, kWhite);

    SetCoins(50);
    // The colours and texts are worked out anew by this call, so it has to follow a change of
    // coins or level made behind the page's back.
    PowerUpController::Instance(w())->CheckPurchaseReq();
    EXPECT_EQ(PowerUp("Teleport").Cost->text, "50");
    // Having exactly the price is enough: 50 coins for 50.
    EXPECT_EQ(PowerUp("Teleport").Cost->color, kGreen);
    EXPECT_EQ(Picture("Teleport").color, kGreen);
    EXPECT_EQ(PowerUp("Jump").Cost->text, "Lvl. 5");

    // Reaching the level only swaps Jump's text for its price. It stays red, since 100 is more
    // than the 50 coins at hand.
    w().prefs().SetFloat(keys::kLevel, 5.0f);
    PowerUpController::Instance(w())->CheckPurchaseReq();
    EXPECT_EQ(PowerUp("Jump").Cost->text, "100");
    EXPECT_EQ(Picture("Jump").color, kRed);
}

TEST_F(PowerUpShopTest, WithoutASelectedSlotATapOnlyShowsTheDetails) {
    SetCoins(500);
    Open();
    Tap("Teleport");
    EXPECT_EQ(name_->text, "Teleport");
    EXPECT_EQ(description_->text, "Zap");
    EXPECT_EQ(bigIcon_->sprite, w().resources().LoadSprite("P/Teleport"));
    EXPECT_EQ(Coins(), 500);
    // Nothing was bought, although 500 coins would have paid for it.
    EXPECT_TRUE(PrefCrypt::GetIntArray(w(), keys::kPurchasedPowerups).empty());
}

TEST_F(PowerUpShopTest, TooLowALevelOrTooFewCoinsIsLoggedAndChangesNothing) {
    SetCoins(500);
    Open();
    // With a slot selected, the taps get as far as the checks of level and coins. The messages
    // give the difference: 5 - 3 = 2 levels, then 50 - 20 = 30 coins.
    Select(0);
    Tap("Jump");
    EXPECT_TRUE(w().log().Contains("You need 2 levels to unlock this powerup!"));
    SetCoins(20);
    Tap("Teleport");
    EXPECT_TRUE(w().log().Contains("You need 30 calcs to unlock this powerup!"));
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(PrefCrypt::GetIntArray(w(), keys::kPurchasedPowerups).empty());
    // The saved slots count from 1, so Slot(0) is stored under number 1.
    EXPECT_FALSE(w().prefs().HasKey(keys::PowerupSlotKey(1, PowerupField::Id)));
}

TEST_F(PowerUpShopTest, FirstTapBuysAndTheSecondEquips) {
    SetCoins(80);
    Open();
    Select(0);
    // The selected slot cannot be pressed again while it is selected.
    EXPECT_FALSE(Slot(0).GetComponent<Button>()->interactable);
    EXPECT_TRUE(ring_->activeSelf());
    EXPECT_EQ(ring_->transform().position(), glm::vec3(-4.0f, 1.0f, 0.0f));

    Tap("Teleport");
    // 80 - 50 = 30. The purchase is remembered by its catalogue id, 2.
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(PrefCrypt::GetIntArray(w(), keys::kPurchasedPowerups), std::vector<int32_t>{2});
    // An owned power-up has its price set to 0, so the next tap costs nothing and the button looks
    // like that of a free one.
    EXPECT_EQ(PowerUp("Teleport").price, 0);
    EXPECT_EQ(PowerUp("Teleport").Cost->text, "");
    EXPECT_EQ(Picture("Teleport").color, kWhite);
    // Buying does not equip: the slot has nothing saved yet, and the button stays clickable for
    // the second tap.
    EXPECT_FALSE(w().prefs().HasKey(keys::PowerupSlotKey(1, PowerupField::Id)));
    EXPECT_TRUE(Clickable("Teleport"));

    // Equipping copies the whole catalogue entry into the slot's preferences. The price saved is 0
    // and not 50, because the purchase cleared it first.
    Tap("Teleport");
    EXPECT_EQ(Coins(), 30);
    Prefs& prefs = w().prefs();
    EXPECT_EQ(prefs.GetString(keys::PowerupSlotKey(1, PowerupField::Icon)), "P/Teleport");
    EXPECT_EQ(prefs.GetString(keys::PowerupSlotKey(1, PowerupField::Name)), "Teleport");
    EXPECT_EQ(prefs.GetInt(keys::PowerupSlotKey(1, PowerupField::Armor)), 15);
    EXPECT_EQ(prefs.GetInt(keys::PowerupSlotKey(1, PowerupField::Price)), 0);
    EXPECT_EQ(prefs.GetString(keys::PowerupSlotKey(1, PowerupField::Description)), "Zap");
    EXPECT_EQ(prefs.GetInt(keys::PowerupSlotKey(1, PowerupField::Id)), 2);
    EXPECT_EQ(prefs.GetInt(keys::PowerupSlotKey(1, PowerupField::Level)), 1);
    EXPECT_EQ(Strength(), 15);
    EXPECT_EQ(Slot(0).id, 2);
    EXPECT_EQ(Slot(0).Icon->sprite, w().resources().LoadSprite("P/Teleport"));
    // An equipped power-up is blocked, so it cannot be put into a second slot as well.
    EXPECT_FALSE(Clickable("Teleport"));
}

TEST_F(PowerUpShopTest, ThreeSlotsSumTheirArmourAndAReplacementFreesTheOldButton) {
    Open();
    // All three are free, so one tap each equips them without a purchase. Together they give 10 +
    // 20 + 30 = 60.
    const char* picks[] = {"Speed", "Shield", "Bonus"};  // armour 10, 20, 30
    for (int n = 0; n < 3; ++n) {
        Select(n);
        Tap(picks[n]);
    }
    EXPECT_EQ(Strength(), 60);
    EXPECT_EQ(w().prefs().GetInt(keys::PowerupSlotKey(2, PowerupField::Id)), 4);
    EXPECT_FALSE(Clickable("Shield"));

    // Returning to a filled slot shows what it holds, but does not release that power-up.
    Select(1);
    EXPECT_FALSE(Clickable("Shield"));
    EXPECT_EQ(name_->text, "Shield");
    Tap("Half");
    // The replaced power-up can be picked again, and the new one is blocked in its place.
    EXPECT_TRUE(Clickable("Shield"));
    EXPECT_FALSE(Clickable("Half"));
    EXPECT_EQ(w().prefs().GetString(keys::PowerupSlotKey(2, PowerupField::Icon)), "P/Half");
    EXPECT_EQ(w().prefs().GetString(keys::PowerupSlotKey(2, PowerupField::Name)), "Half");
    EXPECT_EQ(w().prefs().GetInt(keys::PowerupSlotKey(2, PowerupField::Armor)), 5);
    EXPECT_EQ(w().prefs().GetInt(keys::PowerupSlotKey(2, PowerupField::Id)), 5);
    // The bonus is 60 - 20 + 5 = 45: the old armour is taken out of the sum, not just added to.
    EXPECT_EQ(Strength(), 45);
    // The other slots kept theirs.
    EXPECT_EQ(w().prefs().GetInt(keys::PowerupSlotKey(1, PowerupField::Id)), 1);
    EXPECT_EQ(w().prefs().GetInt(keys::PowerupSlotKey(3, PowerupField::Id)), 6);
}

TEST_F(PowerUpShopTest, ReopeningThePageShowsWhatIsBoughtAndEquipped) {
    SetCoins(80);
    Open();
    Select(0);
    Tap("Teleport");
    Tap("Teleport");
    // Slot 1 is passed over, so the reopened page has to restore a gap between two filled slots.
    Select(2);
    Tap("Bonus");

    // Another scene in between discards the page's objects, so what shows after the second Open
    // can only come from preferences.
    w().scenes().Register("GameScene", 1, [](World&) {});
    w().scenes().LoadScene("GameScene");
    Frames(2);
    Open();
    EXPECT_EQ(Slot(0).id, 2);
    EXPECT_EQ(Slot(0).Icon->sprite, w().resources().LoadSprite("P/Teleport"));
    EXPECT_EQ(Slot(1).id, 0);
    EXPECT_EQ(Slot(2).id, 6);
    EXPECT_FALSE(Clickable("Teleport"));
    EXPECT_FALSE(Clickable("Bonus"));
    EXPECT_TRUE(Clickable("Speed"));
    // The catalogue still says 50; the saved purchase turns it into 0 when the list is built.
    EXPECT_EQ(PowerUp("Teleport").price, 0);
    EXPECT_EQ(PowerUp("Teleport").Cost->text, "");

    // An empty slot clears the details.
    name_->text = "stale";
    Select(1);
    EXPECT_EQ(name_->text, "");
    EXPECT_EQ(description_->text, "");
}

TEST_F(PowerUpShopTest, TheSelectionRingTurnsWhileShown) {
    Open();
    Select(0);
    const float before = ring_->transform().eulerAngles().z;
    Frames(1);
    // Euler angles may come back in the range 0 to 360, where a turn of -3.75 reads as 356.25. The
    // remainder below folds that back to -3.75.
    const float turned = ring_->transform().eulerAngles().z - before;
    // Each of the three slots turns it by -1.25 degrees a frame.
    EXPECT_NEAR(std::remainder(turned, 360.0f), -3.75f, 1e-3f);
}

}  // namespace
}  // namespace calcora
