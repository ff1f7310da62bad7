/*
 * Tests the hub's skin shop as a player would use it, then the catalogue parser behind it. The
 * shop tests build a small scene in code, tick it until the skin buttons exist, press buttons or
 * call the handlers, and read back the preferences, the models' materials and the buy button.
 * Preferences link the steps: a preview stores the skin there, and a purchase changes the coins,
 * the owned ids and the worn skin. The catalogue tests pass JSON straight to Shop::Init and
 * compare the resulting lists and the log, ending with the shipped catalogues.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/hub_fixture.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/shop.h"
#include "progress/shop_controller.h"
#include "progress/shop_handler.h"

namespace calcora {
namespace {

using hub_test::Make;
using hub_test::MakeWorld;

// Each character has one free skin, which serves as the default. Ids differ across both lists
// because purchases are stored as bare ids in one array. The id 0 entry is there to show that such
// an item stays hidden.
constexpr const char* kCatalogue = R"({
  "FemaleSkins": [
    {"icon": "Icons/Girl/Default", "name": "Default", "price": 0, "id": 1, "skin": "Skins/Girl/Default"},
    {"icon": "Icons/Girl/Ocean", "name": "Ocean", "price": 300, "id": 2, "skin": "Skins/Girl/Ocean"},
    {"icon": "Icons/Girl/Gold", "name": "Gold", "price": 1000, "id": 3, "skin": "Skins/Girl/Gold"},
    {"icon": "Icons/Girl/Hidden", "name": "Hidden", "price": 5, "id": 0, "skin": "Skins/Girl/Hidden"}
  ],
  "MaleSkins": [
    {"icon": "Icons/Boy/Default", "name": "Default", "price": 0, "id": 11, "skin": "Skins/Boy/Default"},
    {"icon": "Icons/Boy/Knight", "name": "Knight", "price": 400, "id": 12, "skin": "Skins/Boy/Knight"}
  ]
})";

// Given to the template as the Purchased colour, so a price text in this colour means the skin
// counts as owned.
constexpr glm::vec4 kOwned{0.2f, 0.9f, 0.2f, 1.0f};
// The order matters: ExpectBuyButton takes an index into this list, 0 for worn, 1 for owned but
// not worn, 2 for still to be bought.
const char* const kBuyImages[] = {"Buy/Worn", "Buy/Wear", "Buy/Unlock"};

// The hub's shop section: the two character models, the visible list and its two hidden
// holders, the character buttons and the buy button, with a skin-button template wired to them.
class SkinShopTest : public ::testing::Test {
  protected:
    SkinShopTest() {
        World& world = w();
        world.resources().RegisterText("TestItems", kCatalogue);
        for (const char* path : {"Skins/Girl/Default", "Skins/Girl/Ocean", "Skins/Girl/Gold",
                                 "Skins/Girl/Hidden", "Skins/Boy/Default", "Skins/Boy/Knight"})
            world.resources().RegisterMaterial(path, Material{});
        for (const char* path : kBuyImages) world.resources().RegisterSprite(path, Sprite{});
        // The lambda captures this and reads the members when a skin button is made, not when it
        // is registered. Build must have filled them by then, as buy_ is null until it runs and is
        // dereferenced here.
        world.resources().RegisterTemplate("UI/SkinButton", [this](World& w, GameObject* parent) {
            GameObject* root = w.CreateObject("SkinButton", parent);
            // The root is handed back inactive, and inactive is how the Hidden skin is later
            // expected to stay.
            root->SetActive(false);
            root->AddComponent<Button>();
            auto* handler = root->AddComponent<ShopHandler>();
            handler->Icon = Make<Image>(w, "Icon", root);
            handler->Name = Make<Text>(w, "Name", root);
            handler->Price = Make<Text>(w, "Price", root);
            handler->calc = w.CreateObject("Calc", root);
            handler->Boy = boy_;
            handler->Girl = girl_;
            handler->BuyButton = &buy_->gameObject();
            for (size_t i = 0; i < 3; ++i) handler->BuyButtonImages[i] = kBuyImages[i];
            handler->Purchased = kOwned;
            handler->contentPanel = content_;
            return root;
        });
    }

    // Loads the hub with the shop; it starts within the next two frames.
    void Open() {
        // Preferences that the shop should find at its start must be set before this call, as the
        // owned-skin test does.
        w().scenes().Register("NewUi", 0, [this](World& world) { Build(world); });
        w().scenes().LoadScene("NewUi");
    }
    // Fills the fixture's pointers. The World owns the objects; the fixture only borrows them.
    void Build(World& world) {
        Make<AchievementController>(world, "Achievements")->listAsset = "";
        Make<RewardController>(world, "RewardController");
        girl_ = world.CreateObject("Girl");
        Make<MeshRenderer>(world, "Body", girl_);
        boy_ = world.CreateObject("Boy");
        Make<MeshRenderer>(world, "Body", boy_);
        content_ = world.CreateObject("Content");
        buy_ = Make<Button>(world, "Buy");
        buy_->gameObject().AddComponent<Image>();
        buyLabel_ = Make<Text>(world, "Label", &buy_->gameObject());
        // A known starting text, so that "Unlock" later can only come from the shop code.
        buyLabel_->text = "Wear";
        shop_ = Make<ShopController>(world, "Shop");
        shop_->Items = "TestItems";
        shop_->contentPanel = content_;
        // These two holders keep the list of the character that is not shown; the visible list
        // hangs under Content.
        shop_->ContainerMale = world.CreateObject("Male");
        shop_->ContainerFemale = world.CreateObject("Female");
        shop_->Boy = boy_;
        shop_->Girl = girl_;
        female_ = Make<Button>(world, "FemaleGender");
        // Both character buttons start with alpha 1, so the 0.5 seen later is the shop's dimming.
        female_->gameObject().AddComponent<Image>()->color = {0.9f, 0.4f, 0.6f, 1.0f};
        male_ = Make<Button>(world, "MaleGender");
        male_->gameObject().AddComponent<Image>()->color = {0.3f, 0.5f, 0.9f, 1.0f};
        shop_->FemaleGender = &female_->gameObject();
        shop_->MaleGender = &male_->gameObject();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) w().Tick(0.02f);
    }

    World& w() { return *world_; }
    // Looks at direct children only and returns null when no name matches. Both characters have a
    // skin called "Default", so the answer depends on whose list is in Content at the moment.
    ShopHandler* SkinButton(const std::string& name, GameObject* list = nullptr) {
        for (GameObject* child : (list ? list : content_)->children())
            if (child->name() == name) return child->GetComponent<ShopHandler>();
        return nullptr;
    }
    std::vector<std::string> Names(GameObject* list) {
        std::vector<std::string> names;
        for (GameObject* child : list->children()) names.push_back(child->name());
        return names;
    }
    // The tests compare these as pointers, so a match means the very material registered under
    // that path, not one that looks alike.
    std::shared_ptr<Material> Wearing(GameObject* model) {
        return model->GetComponentInChildren<MeshRenderer>(true)->material;
    }
    std::shared_ptr<Material> Skin(const char* path) { return w().resources().LoadMaterial(path); }
    Image& BuyImage() { return *buy_->gameObject().GetComponent<Image>(); }
    // Image, tint and usability are checked together because the shop expresses one state through
    // all three.
    void ExpectBuyButton(int image, glm::vec4 color, bool usable) {
        EXPECT_EQ(BuyImage().sprite, w().resources().LoadSprite(kBuyImages[image]));
        EXPECT_EQ(BuyImage().color, color);
        EXPECT_EQ(buy_->interactable, usable);
    }
    // The amount goes both to the preferences and to the running RewardController, so the two
    // agree. Call it after the scene is built, since the controller is created in Build.
    void SetCoins(int coins) {
        w().prefs().SetInt(keys::kCoins, coins);
        RewardController::Instance(w())->dr.Set(coins);
    }

    // Initialised before the constructor body, which already registers resources through w().
    hub_test::ClockedWorld world_ = MakeWorld();
    GameObject* girl_ = nullptr;
    GameObject* boy_ = nullptr;
    GameObject* content_ = nullptr;
    Button* buy_ = nullptr;
    Text* buyLabel_ = nullptr;
    Button* female_ = nullptr;
    Button* male_ = nullptr;
    ShopController* shop_ = nullptr;
};

// With nothing stored, the start itself must pick the free skin, save it as worn and put it on the
// model.
TEST_F(SkinShopTest, FirstVisitDressesTheGirlInHerDefaultAndPricesEverySkin) {
    Open();
    Frames(2);
    EXPECT_EQ(w().prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Default");
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Default"));
    EXPECT_TRUE(girl_->activeSelf());
    EXPECT_FALSE(boy_->activeSelf());
    EXPECT_EQ(Names(content_), (std::vector<std::string>{"Default", "Ocean", "Gold", "Hidden"}));
    // The boy's list is built as well, but waits in its holder.
    EXPECT_EQ(Names(shop_->ContainerMale.get()), (std::vector<std::string>{"Default", "Knight"}));

    ShopHandler* ocean = SkinButton("Ocean");
    EXPECT_EQ(ocean->Price->text, "300");
    EXPECT_TRUE(ocean->calc->activeSelf());
    EXPECT_EQ(ocean->skin, "Skins/Girl/Ocean");
    EXPECT_EQ(ocean->id, 2);
    EXPECT_EQ(ocean->Icon->sprite, w().resources().LoadSprite("Icons/Girl/Ocean"));
    // A free skin shows no price.
    ShopHandler* basic = SkinButton("Default");
    EXPECT_EQ(basic->Price->text, "");
    EXPECT_EQ(basic->Price->color, kOwned);
    EXPECT_FALSE(basic->calc->activeSelf());
    // An item with id 0 never shows.
    EXPECT_FALSE(SkinButton("Hidden")->gameObject().activeSelf());
    // Leaving nothing previewed, the buy button shows the worn image and cannot be used.
    ExpectBuyButton(0, glm::vec4(1.0f), false);
    // The girl is shown: her button is bright and usable, the boy's dimmed.
    EXPECT_FLOAT_EQ(female_->gameObject().GetComponent<Image>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(male_->gameObject().GetComponent<Image>()->color.a, 0.5f);
}

TEST_F(SkinShopTest, PreviewThenBuyWhenTheCoinsAreThere) {
    Open();
    Frames(2);
    // 250 coins against a price of 300: the preview works, but the buy button turns red, half
    // transparent and unusable.
    SetCoins(250);
    ShopHandler* ocean = SkinButton("Ocean");
    // Pressed through the Button to show that it is wired to the handler; later steps call
    // PreviewClothes directly.
    ocean->gameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Ocean"));
    EXPECT_EQ(w().prefs().GetString(keys::kPreviewedSkin), "Skins/Girl/Ocean");
    EXPECT_EQ(w().prefs().GetInt(keys::kPreviewedSkinId), 2);
    EXPECT_EQ(w().prefs().GetInt(keys::kPreviewedSkinPrice), 300);
    EXPECT_EQ(w().prefs().GetString(keys::kPreviewedSkinName), "Ocean");
    ExpectBuyButton(2, {1.0f, 0.3f, 0.3f, 0.5f}, false);
    buy_->Press();  // too few coins: refused
    EXPECT_EQ(w().prefs().GetInt(keys::kCoins), 250);
    EXPECT_EQ(w().prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Default");

    // Exactly the price is enough. The skin is previewed again after the change, and the buy
    // button is checked against the new amount from there.
    SetCoins(300);
    ocean->PreviewClothes();
    ExpectBuyButton(2, glm::vec4(1.0f), true);
    EXPECT_EQ(buyLabel_->text, "Unlock");
    buy_->Press();
    // 300 - 300 leaves 0. Buying also records id 2 as owned and puts the skin on at once, with no
    // separate step to wear it.
    EXPECT_EQ(w().prefs().GetInt(keys::kCoins), 0);
    EXPECT_EQ(PrefCrypt::GetIntArray(w(), keys::kPurchasedSkins), std::vector<int32_t>{2});
    EXPECT_EQ(w().prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Ocean");
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Ocean"));
    EXPECT_FALSE(ocean->calc->activeSelf());
    EXPECT_FALSE(buy_->interactable);
    // The icon beside the price is already hidden at purchase; the price text and its colour are
    // checked only after a further frame.
    Frames();
    EXPECT_EQ(ocean->Price->text, "");
    EXPECT_EQ(ocean->Price->color, kOwned);
}

TEST_F(SkinShopTest, OwnedSkinIsWornForFreeAndTheWornOneCannotBeBought) {
    // Written before Open, so the shop finds Gold (id 3) owned when it starts.
    PrefCrypt::SetIntArray(w(), keys::kPurchasedSkins, {3});
    Open();
    Frames(2);
    ShopHandler* gold = SkinButton("Gold");
    EXPECT_FALSE(gold->calc->activeSelf());
    gold->PreviewClothes();
    // The stored preview price is 0 rather than the catalogue's 1000, because the skin is owned.
    EXPECT_EQ(w().prefs().GetInt(keys::kPreviewedSkinPrice), 0);
    ExpectBuyButton(1, glm::vec4(1.0f), true);
    buy_->Press();
    EXPECT_EQ(w().prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Gold");
    // No coins were given in this test, so wearing an owned skin must cost nothing. The id must
    // not be added to the owned list a second time either.
    EXPECT_EQ(w().prefs().GetInt(keys::kCoins), 0);
    EXPECT_EQ(PrefCrypt::GetIntArray(w(), keys::kPurchasedSkins), std::vector<int32_t>{3});

    // Previewing the skin now worn falls back to the worn image, with nothing to press.
    gold->PreviewClothes();
    ExpectBuyButton(0, glm::vec4(1.0f), false);
}

TEST_F(SkinShopTest, LeavingTheShopPutsTheWornSkinBack) {
    Open();
    Frames(2);
    // The shop has to be seen as open for a frame before closing it counts as leaving.
    shop_->SetShopShown(true);
    Frames();
    SkinButton("Gold")->PreviewClothes();
    Frames();
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Gold"));  // the preview stays while shopping
    // The worn skin returns in the frame after closing, together with the idle buy button.
    shop_->SetShopShown(false);
    Frames();
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Default"));
    ExpectBuyButton(0, glm::vec4(1.0f), false);
    // Once only: a later preview outside the shop is not undone each frame.
    SkinButton("Ocean")->PreviewClothes();
    Frames();
    EXPECT_EQ(Wearing(girl_), Skin("Skins/Girl/Ocean"));
}

TEST_F(SkinShopTest, SwitchingCharacterSwapsTheListsAndDressesTheBoy) {
    Open();
    Frames(2);
    // Leaves a preview pending, so the switch has something to clear; the checks below expect an
    // empty path and id 0.
    SkinButton("Ocean")->PreviewClothes();
    male_->Press();  // the boy's button does nothing while the girl is shown
    EXPECT_EQ(w().prefs().GetInt(keys::kGender), 0);
    // The button of the character on show is the one that switches to the other. After the switch
    // the usable button is the boy's.
    female_->Press();
    EXPECT_EQ(w().prefs().GetInt(keys::kGender), 1);
    EXPECT_EQ(shop_->Gender, 1);
    // The lists trade places: the boy's moves into Content, the girl's goes back to her holder in
    // the same order, and the boy's holder is left empty.
    EXPECT_EQ(Names(content_), (std::vector<std::string>{"Default", "Knight"}));
    EXPECT_EQ(Names(shop_->ContainerFemale.get()),
              (std::vector<std::string>{"Default", "Ocean", "Gold", "Hidden"}));
    EXPECT_TRUE(shop_->ContainerMale->children().empty());
    // The boy gets his free skin on this first switch, just as the girl did at the start.
    EXPECT_EQ(w().prefs().GetString(keys::kMaleMaterial), "Skins/Boy/Default");
    EXPECT_EQ(Wearing(boy_), Skin("Skins/Boy/Default"));
    EXPECT_EQ(w().prefs().GetString(keys::kPreviewedSkin), "");
    EXPECT_EQ(w().prefs().GetInt(keys::kPreviewedSkinId), 0);
    EXPECT_FALSE(female_->interactable);
    EXPECT_TRUE(male_->interactable);
    // Which model is visible is checked only after the next frame, while the lists and preferences
    // are checked right after the press.
    Frames();
    EXPECT_TRUE(boy_->activeSelf());
    EXPECT_FALSE(girl_->activeSelf());

    SetCoins(1000);
    SkinButton("Knight")->PreviewClothes();
    buy_->Press();
    EXPECT_EQ(w().prefs().GetString(keys::kMaleMaterial), "Skins/Boy/Knight");
    // Each character has a worn skin of its own: the Knight costs 400 of the 1000 coins and leaves
    // the girl's choice untouched.
    EXPECT_EQ(w().prefs().GetString(keys::kFemaleMaterial), "Skins/Girl/Default");
    EXPECT_EQ(w().prefs().GetInt(keys::kCoins), 600);

    male_->Press();  // and back
    EXPECT_EQ(w().prefs().GetInt(keys::kGender), 0);
    EXPECT_EQ(Names(content_), (std::vector<std::string>{"Default", "Ocean", "Gold", "Hidden"}));
}

// ---- the catalogue -------------------------------------------------------------------------

class CatalogueTest : public ::testing::Test {
  protected:
    CatalogueTest() {
        // Messages are kept for the checks and not printed, as bad input is expected here.
        log_.SetEchoToStderr(false);
        log_.SetCapture(true);
    }
    Log log_;
};

TEST_F(CatalogueTest, ReadsEveryListAndMissingOnesReadEmpty) {
    Shop shop;
    // The unknown key is skipped without a log line, and fields that are absent, such as skin,
    // keep their empty value.
    ASSERT_TRUE(shop.Init(R"({"PowerUps2": [{"icon": "I", "name": "N", "armor": 20, "price": 50,
        "description": "D", "id": 7, "level": 3, "unknown": true}], "MaleSkins": []})",
                          log_));
    EXPECT_TRUE(shop.FemaleSkins.empty());
    EXPECT_TRUE(shop.MaleSkins.empty());
    EXPECT_TRUE(shop.PowerUps1.empty());
    ASSERT_EQ(shop.PowerUps2.size(), 1u);
    const Item& item = shop.PowerUps2[0];
    EXPECT_EQ(item.icon, "I");
    EXPECT_EQ(item.name, "N");
    EXPECT_EQ(item.armor, 20);
    EXPECT_EQ(item.price, 50);
    EXPECT_EQ(item.description, "D");
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.level, 3);
    EXPECT_EQ(item.skin, "");
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(CatalogueTest, BadPartsAreLoggedAndLeftOut) {
    // A text that is no JSON object makes Init return false. Smaller faults are logged and Init
    // still returns true: an entry that is not an object is dropped, so [3, {"id": 1}] gives one
    // item, while an object with a bad field stays in the list. 3000000000 fails because a 32-bit
    // int ends at 2147483647.
    const struct {
        const char* text;
        bool readable;
        size_t femaleSkins;
        const char* logged;
    } cases[] = {
        {"", false, 0, "Catalogue unreadable: not a JSON object"},
        {"[1, 2]", false, 0, "Catalogue unreadable: not a JSON object"},
        {R"({"FemaleSkins": [{"id": 1})", false, 0, "Catalogue unreadable: not a JSON object"},
        {R"({"FemaleSkins": {"id": 1}})", true, 0, "Catalogue: \"FemaleSkins\" is not an array"},
        {R"({"FemaleSkins": [3, {"id": 1}]})", true, 1,
         "Catalogue: FemaleSkins[0] is not an object"},
        {R"({"FemaleSkins": [{"id": "1", "price": 5}]})", true, 1,
         "Catalogue: FemaleSkins[0] \"id\" is not a 32-bit whole number"},
        {R"({"FemaleSkins": [{"price": 3000000000}]})", true, 1,
         "Catalogue: FemaleSkins[0] \"price\" is not a 32-bit whole number"},
        {R"({"FemaleSkins": [{"price": 2.5}]})", true, 1,
         "Catalogue: FemaleSkins[0] \"price\" is not a 32-bit whole number"},
        {R"({"FemaleSkins": [{"name": 4}]})", true, 1,
         "Catalogue: FemaleSkins[0] \"name\" is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log_.ClearCaptured();
        Shop shop;
        // Init must clear old content even when it fails, so five stale items make leftovers
        // visible in the size check.
        shop.FemaleSkins.resize(5);  // whatever was there goes
        EXPECT_EQ(shop.Init(c.text, log_), c.readable);
        EXPECT_EQ(shop.FemaleSkins.size(), c.femaleSkins);
        EXPECT_TRUE(log_.Contains(c.logged));
    }
    // Only the bad field falls back: id "1" is text and reads 0, while the price beside it is
    // kept. A negative price is not refused by the parser.
    Shop shop;
    shop.Init(R"({"FemaleSkins": [{"id": "1", "price": -5}]})", log_);
    EXPECT_EQ(shop.FemaleSkins[0].id, 0);
    EXPECT_EQ(shop.FemaleSkins[0].price, -5);
}

TEST_F(CatalogueTest, ShippedCataloguesMakeASensibleShop) {
    auto world = MakeWorld();
    Shop skins;
    ASSERT_TRUE(skins.Init(*world->resources().LoadText("Items"), log_));
    Shop powerUps;
    ASSERT_TRUE(powerUps.Init(*world->resources().LoadText("PowerUps"), log_));
    EXPECT_TRUE(log_.captured().empty());

    // One set for both lists, because an id shared by a girl's and a boy's skin would make buying
    // one unlock the other.
    std::set<int32_t> skinIds;
    for (const auto* list : {&skins.FemaleSkins, &skins.MaleSkins}) {
        EXPECT_GE(list->size(), 6u);
        bool hasDefault = false;
        for (const Item& item : *list) {
            // An item with id 0 would be in the catalogue but stay hidden in the shop.
            EXPECT_NE(item.id, 0);
            EXPECT_TRUE(skinIds.insert(item.id).second) << item.id;
            EXPECT_GE(item.price, 0);
            if (item.price == 0) hasDefault = true;
        }
        // Without a free skin a character would have no default to wear on the first visit.
        EXPECT_TRUE(hasDefault);
    }
    EXPECT_EQ(skins.FemaleSkins[0].skin, "Skins/Girl/Default");
    EXPECT_EQ(skins.MaleSkins[0].skin, "Skins/Boy/Default");

    // A set of its own: power-up ids must differ among themselves but may repeat skin ids.
    std::set<int32_t> powerUpIds;
    size_t count = 0;
    for (const auto* list : {&powerUps.PowerUps1, &powerUps.PowerUps2, &powerUps.PowerUps3}) {
        EXPECT_EQ(list->size(), 4u);
        for (size_t i = 0; i < list->size(); ++i) {
            const Item& item = (*list)[i];
            ++count;
            EXPECT_TRUE(powerUpIds.insert(item.id).second) << item.id;
            EXPECT_GT(item.armor, 0);
            EXPECT_GE(item.level, 1);
            EXPECT_FALSE(item.description.empty());
            // Each list climbs: later power-ups cost more, need more level and give more armour.
            if (i > 0) {
                EXPECT_GT(item.price, (*list)[i - 1].price) << item.name;
                EXPECT_GT(item.level, (*list)[i - 1].level) << item.name;
                EXPECT_GT(item.armor, (*list)[i - 1].armor) << item.name;
            }
        }
    }
    // Three lists of four items each.
    EXPECT_EQ(count, 12u);
}

}  // namespace
}  // namespace calcora
