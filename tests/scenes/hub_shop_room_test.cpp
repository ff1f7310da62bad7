/*
 * Plays through the hub's shop by tapping and checks both what is stored and what is shown. The
 * fixture opens the shop and then sets coins and level, and the tests buy, equip or try things on
 * from there. Skins are chosen by object name, while power-ups are looked up by their handler's
 * name and go into the slot tapped before them. Results are read from the prefs, the encrypted
 * purchase lists, the labels and the models' materials. Two tests go on past the shop, into a
 * round and to the pre-game stand, to see that the outcome carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "flow/round_start.h"
#include "platform/resources.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "powerups/power_up_handler.h"
#include "powerups/slot_handler.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "support/hub_world.h"

namespace calcora {
namespace {

using keys::PowerupField;

// The hub with the shop open, the player holding `coins` at `level` (set once inside: the first
// visit completes an achievement that pays coins).
class ShopRoom : public hub_test::HubWorld {
  public:
    // The coins go into the prefs and, if there is a wallet, into its own count as well, so that
    // the two agree before anything is bought.
    ShopRoom(int coins, float level = 1.0f) {
        Tap("ShopButton");
        AwaitGlide();
        world->prefs().SetInt(keys::kCoins, coins);
        if (RewardController* wallet = RewardController::Instance(*world)) wallet->dr.Set(coins);
        world->prefs().SetFloat(keys::kLevel, level);
    }

    void OpenPowerUps() {
        Tap("PowerUpsTab");
        Seconds(0.4);  // the slots mark the equipped buttons a quarter second after they start
    }
    // A finger on the middle of the object, as Tap does by name: every power-up button has the
    // template's name.
    void TapOn(GameObject& object) {
        world->input().Tap(object.GetComponent<RectTransform>()->ScreenRect().center());
        Frame();
    }
    // Finds a power-up by the name its handler holds. Tagged objects without a handler are passed
    // over, and an unknown name throws, which fails the test at once instead of returning a bad
    // reference.
    PowerUpHandler& PowerUp(const std::string& name) {
        for (GameObject* tagged : world->FindGameObjectsWithTag("PowerUp")) {
            auto* handler = tagged->GetComponent<PowerUpHandler>();
            if (handler && handler->powerupName == name) return *handler;
        }
        throw std::runtime_error("no power-up " + name);
    }
    // Takes n from 1 to 3. The second slot is a clone of the first and the third a clone of the
    // second, hence the growing names.
    GameObject& Slot(int n) {
        const char* names[] = {"Slot", "Slot(Clone)", "Slot(Clone)(Clone)"};
        return Object(names[n - 1]);
    }
    std::string Shown(std::string_view label) { return Object(label).GetComponent<Text>()->text; }
    // Names the material on the model's first mesh renderer, or gives an empty name if there is no
    // renderer or no material.
    std::string Wearing(std::string_view model) {
        auto* body = Object(model).GetComponentInChildren<MeshRenderer>(true);
        return body && body->material ? body->material->name : "";
    }
    int Coins() const { return world->prefs().GetInt(keys::kCoins); }
};

TEST(ShopRoom, APurchaseWithTooFewCoinsChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        bool powerUp;
        const char* item;
        const char* notice;
        const char* said;
    };
    // The amounts missing are price less coins held: 300 - 50 = 250 for the skin and 100 - 50 = 50
    // for the power-up.
    const Case cases[] = {
        {"a skin", false, "Sporty", "ShopNotice", "You need 250 more Calculators for Sporty"},
        {"a power-up", true, "Speed", "PowerUpNotice", "You need 50 more Calculators for Speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new shop for each case, so that the second starts again from 50 coins and empty
        // purchase lists.
        ShopRoom shop(50);
        if (c.powerUp) {
            shop.OpenPowerUps();
            shop.TapOn(shop.Slot(1));
            shop.TapOn(shop.PowerUp(c.item).gameObject());
        } else {
            shop.Tap(c.item);
            shop.Tap("BuyButton");  // shown as not usable: the tap must not buy
        }
        shop.Frames(3);
        EXPECT_EQ(shop.Coins(), 50);
        EXPECT_TRUE(PrefCrypt::GetIntArray(*shop.world, keys::kPurchasedSkins).empty());
        EXPECT_TRUE(PrefCrypt::GetIntArray(*shop.world, keys::kPurchasedPowerups).empty());
        EXPECT_EQ(shop.world->prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Default");
        EXPECT_EQ(shop.Shown(c.notice), c.said);
    }
}

TEST(ShopRoom, ARequiredLevelLocksAPowerUpUntilItIsReached) {
    ShopRoom shop(1000, 2.0f);
    shop.OpenPowerUps();
    PowerUpHandler& noSlowDown = shop.PowerUp("No Slow Down");  // level 3, 300 coins
    EXPECT_EQ(noSlowDown.Cost->text, "Lvl. 3");
    shop.TapOn(shop.Slot(1));
    shop.TapOn(noSlowDown.gameObject());
    EXPECT_EQ(shop.Coins(), 1000);
    EXPECT_EQ(shop.Shown("PowerUpNotice"), "Reach level 3 to unlock No Slow Down (1 to go)");

    // The level is raised while the shop stays open: the lock has to follow the stored level, not
    // the one found on entry. The same tap then buys, leaving 1000 - 300 = 700 coins.
    shop.world->prefs().SetFloat(keys::kLevel, 3.0f);
    shop.TapOn(noSlowDown.gameObject());
    EXPECT_EQ(shop.Coins(), 700);
    EXPECT_EQ(PrefCrypt::GetIntArray(*shop.world, keys::kPurchasedPowerups),
              std::vector<int32_t>{noSlowDown.id});
    // The first tap only bought it; this second one equips it, into slot 1, which is still the
    // chosen slot.
    shop.TapOn(noSlowDown.gameObject());
    EXPECT_EQ(shop.world->prefs().GetInt(keys::PowerupSlotKey(1, PowerupField::Id)), noSlowDown.id);
}

TEST(ShopRoom, EquippingAndUnequippingSetTheStrengthBonus) {
    ShopRoom shop(0);
    shop.OpenPowerUps();
    shop.TapOn(shop.Slot(2));
    // With no coins held, one tap is enough: a free power-up is equipped without a purchase first.
    shop.TapOn(shop.PowerUp("Add Time").gameObject());  // free, armour 5
    Prefs& prefs = shop.world->prefs();
    EXPECT_EQ(prefs.GetInt(keys::kStrengthBonus), 5);
    EXPECT_EQ(prefs.GetString(keys::PowerupSlotKey(2, PowerupField::Icon)),
              "Sprites/PowerUps/AddTime");
    // The prefs change with the tap, but the label is given one more frame to catch up.
    shop.Frame();
    EXPECT_EQ(shop.Shown("StrengthBonus"), "Strength bonus +5");

    shop.Tap("UnequipButton");
    EXPECT_EQ(prefs.GetInt(keys::kStrengthBonus), 0);
    // An emptied slot is stored with id 0.
    EXPECT_EQ(prefs.GetInt(keys::PowerupSlotKey(2, PowerupField::Id)), 0);
    EXPECT_EQ(prefs.GetString(keys::PowerupSlotKey(2, PowerupField::Icon)), "");
    EXPECT_EQ(shop.Slot(2).Find("Icon")->GetComponent<Image>()->sprite, nullptr);
    // The power-up can be chosen again.
    EXPECT_TRUE(shop.PowerUp("Add Time").GetComponent<Button>()->interactable);
}

TEST(ShopRoom, AnEquippedPowerUpShowsInTheRoundWithTheShopsIcon) {
    ShopRoom shop(0);
    shop.OpenPowerUps();
    shop.TapOn(shop.Slot(1));
    shop.TapOn(shop.PowerUp("Add Time").gameObject());
    shop.Frame();
    GameObject* slotIcon = shop.Slot(1).Find("Icon");
    const std::string shopMark = slotIcon->Find("Mark")->GetComponent<Text>()->text;
    // The mark and the sprite are kept in locals before the round loads, so the comparison below
    // needs no object of the hub. Holding the shared pointer also keeps the sprite alive, so equal
    // pointers must mean the same sprite and not a reused address.
    const std::shared_ptr<Sprite> shopSprite = slotIcon->GetComponent<Image>()->sprite;
    ASSERT_NE(shopSprite, nullptr);
    EXPECT_FALSE(shopMark.empty());

    // WriteRoundStart puts the round's settings in the prefs and returns the scene to load; the
    // equipped slot reaches the round through the same prefs.
    shop.Load(WriteRoundStart(shop.world->prefs(), RoundMode::Story, 0, 0));
    shop.Frame();
    GameObject& button = shop.Object("AddTimeButton");
    GameObject* roundIcon = button.Find("Icon");
    EXPECT_EQ(roundIcon->GetComponent<Image>()->sprite, shopSprite);
    EXPECT_EQ(roundIcon->Find("Mark")->GetComponent<Text>()->text, shopMark);
}

TEST(ShopRoom, OnlyABoughtSkinStaysOnAfterLeavingTheShop) {
    struct Case {
        const char* what;
        int coins;
        bool leaveFromPowerUps;
        const char* after;
    };
    const Case cases[] = {
        {"previewed only", 0, false, "Skins/Girl/Default"},
        {"previewed, left from the power-ups", 0, true, "Skins/Girl/Default"},
        {"bought", 300, false, "Skins/Girl/Sporty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRoom shop(c.coins);
        shop.Tap("Sporty");
        EXPECT_EQ(shop.Wearing("CharacterF"), "Skins/Girl/Sporty");  // tried on
        // Tapped in all three cases. With 0 coins it must leave the skin a mere preview; with 300,
        // exactly the price, it buys.
        shop.Tap("BuyButton");
        if (c.leaveFromPowerUps) shop.OpenPowerUps();
        shop.Tap("HomeButton");
        shop.AwaitGlide();
        EXPECT_EQ(shop.Wearing("CharacterF"), c.after);
        // The stored material has to agree with the model, or the preview would return the next
        // time the character is dressed from the prefs.
        EXPECT_EQ(shop.world->prefs().GetString(keys::kFemaleMaterial), c.after);
        const bool bought = c.coins > 0;
        EXPECT_EQ(PrefCrypt::GetIntArray(*shop.world, keys::kPurchasedSkins).size(),
                  bought ? 1u : 0u);
    }
}

// The shop dresses the pair of models the pre-game stand shows: after the shop they stand there
// again, both of them.
TEST(ShopRoom, TheModelsGoBackToThePreGameStandAfterTheShop) {
    ShopRoom shop(0);
    GameObject& girl = shop.Object("CharacterF");
    GameObject& boy = shop.Object("CharacterM");
    EXPECT_TRUE(girl.activeSelf());
    EXPECT_FALSE(boy.activeSelf());  // only the character being dressed
    const float shopY = girl.transform().position().y;
    shop.Tap("HomeButton");
    shop.AwaitGlide();
    shop.rig().MoveCameraToPreGame();
    shop.AwaitGlide();
    EXPECT_TRUE(girl.activeSelf());
    EXPECT_TRUE(boy.activeSelf());
    // The models must have moved by about as much as the camera does between its two positions, so
    // they stand at much the same height in both views; 2 units of difference are allowed.
    EXPECT_NEAR(girl.transform().position().y - shopY,
                MovingCamera::kPreGamePos.y - MovingCamera::kShopPos.y, 2.0f);
}

}  // namespace
}  // namespace calcora
