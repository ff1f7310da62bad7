/*
 * Loads the catalogue, turns its skins into buttons and swaps the visible list when the player
 * changes character. Start builds both characters' buttons once, one set in the visible panel and
 * the other in a hidden holder; each toggle then only moves them between parents. The gender
 * preference is the state shared with the skin buttons, which read it every frame, while
 * changeBack, charChange and shop tell those buttons when to put the worn skin back on the model.
 */
#include "progress/shop_controller.h"

#include <algorithm>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/pref_crypt.h"
#include "progress/shop_handler.h"
#include "progress/skin_wardrobe.h"

namespace calcora {
namespace {

void SetGenderButton(GameObject* object, float alpha, bool usable) {
    if (!object) return;
    if (auto* image = object->GetComponent<Image>()) image->color.a = alpha;
    if (auto* button = object->GetComponent<Button>()) button->interactable = usable;
}

void MoveChildren(GameObject* from, GameObject* to) {
    if (!from || !to) return;
    // The loop walks a copy because SetParent takes each child out of the list being read.
    const std::vector<GameObject*> children = from->children();
    for (GameObject* child : children) child->SetParent(to, false);
}

}  // namespace

ShopController* ShopController::Instance(World& world) {
    return world.instances().Get<ShopController>();
}

void ShopController::Awake() {
    if (ShopController* first = Instance(world()); first && first != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
    // The listeners hold a Ref rather than a bare pointer, so a tap that arrives after this
    // component is gone does nothing.
    Ref<ShopController> self(this);
    if (auto* button = FemaleGender ? FemaleGender->GetComponent<Button>() : nullptr) {
        button->onClick.AddListener([self] {
            if (ShopController* shop = self.get()) shop->ToggleFemale();
        });
    }
    if (auto* button = MaleGender ? MaleGender->GetComponent<Button>() : nullptr) {
        button->onClick.AddListener([self] {
            if (ShopController* shop = self.get()) shop->ToggleMale();
        });
    }
}

void ShopController::OnDestroy() {
    world().instances().Clear(this);
}

void ShopController::SetShopShown(bool shown) {
    shop = shown;
    // With changeBack cleared on entry, the skin buttons do one revert once the shop is left
    // again.
    if (shown) changeBack = false;
}

void ShopController::Start() {
    // A copy that lost out in Awake must not build the buttons a second time if its Start still
    // runs.
    if (Instance(world()) != this) return;
    if (auto text = world().resources().LoadText(Items)) {
        jsonData = *text;
    } else {
        jsonData.clear();
        world().log().Error(std::string("Catalogue not found: ").append(Items));
    }
    thisShop.Init(jsonData, world().log());
    MakeButtons();
    ChangeClothes();
    // The worn skin is on, as a revert would leave it: where the skin buttons first run only
    // once the shop is entered, the next revert is the one on leaving.
    charChange = true;
    Gender = world().prefs().GetInt(keys::kGender);
    if (world().scenes().GetActiveScene().name == kHubScene.name) {
        // The shown character's own button is the live one: with Gender 0 the female button is
        // opaque and usable, and the male one is faded and disabled. ToggleFemale and ToggleMale
        // check for the same pairing.
        SetGenderButton(Gender == 0 ? FemaleGender.get() : MaleGender.get(), 1.0f, true);
        SetGenderButton(Gender == 0 ? MaleGender.get() : FemaleGender.get(), 0.5f, false);
    }
}

void ShopController::MakeButtons() {
    GameObject* visible = contentPanel.get();
    GameObject* male = ContainerMale.get();
    GameObject* female = ContainerFemale.get();
    const int gender = world().prefs().GetInt(keys::kGender);
    // Children in either hidden holder mean the buttons already exist, so the call becomes a swap.
    // It expects the preference to still name the character being left: with gender 1 the visible
    // buttons go to the male holder before the female ones come out, so the two sets never mix.
    const bool built =
        (male && !male->children().empty()) || (female && !female->children().empty());
    if (built) {
        if (gender == 1) {
            MoveChildren(visible, male);
            MoveChildren(female, visible);
        } else {
            MoveChildren(visible, female);
            MoveChildren(male, visible);
        }
        return;
    }
    const std::vector<int32_t> bought = PrefCrypt::GetIntArray(world(), keys::kPurchasedSkins);
    displayList = gender == 0 ? thisShop.FemaleSkins : thisShop.MaleSkins;
    for (const Item& item : displayList) BuildButton(item, visible, bought);
    // The second pass fills the hidden holder with the other character's skins, and displayList is
    // left holding that list.
    displayList = gender == 0 ? thisShop.MaleSkins : thisShop.FemaleSkins;
    for (const Item& item : displayList) BuildButton(item, gender == 0 ? male : female, bought);
}

void ShopController::BuildButton(const Item& item, GameObject* parent,
                                 const std::vector<int32_t>& bought) {
    if (!parent) {
        LogSkippedStep(world(), "Skin list holder", "the skin button");
        return;
    }
    GameObject* button = world().resources().Instantiate(buttonTemplate, parent);
    if (!button) return;
    auto* handler = button->GetComponent<ShopHandler>();
    if (!handler) {
        world().log().Warning("Skin button template has no ShopHandler");
        return;
    }
    if (Image* icon = handler->Icon.get()) icon->sprite = world().resources().LoadSprite(item.icon);
    if (Text* name = handler->Name.get()) name->text = item.name;
    button->SetName(item.name);
    Text* price = handler->Price.get();
    if (price) price->text = std::to_string(item.price);
    handler->description = item.description;
    handler->id = item.id;
    handler->skin = item.skin;
    button->SetActive(true);
    // An owned skin's price reads "0", which the button then shows as no price at all.
    static const std::string kOwned = "0";
    if (price && std::find(bought.begin(), bought.end(), item.id) != bought.end())
        price->text = kOwned;
    // The coin sign goes by the text just set, so an item whose catalogue price is 0 loses it just
    // as an owned one does.
    if (GameObject* coin = handler->calc.get()) coin->SetActive(!price || price->text != kOwned);
}

void ShopController::ChangeClothes() {
    wardrobe::WearWornSkin(world(), Girl.get(), Boy.get());
}

void ShopController::ToggleFemale() {
    if (Gender == 0) Toggle(0);
}

void ShopController::ToggleMale() {
    if (Gender == 1) Toggle(1);
}

void ShopController::Toggle(int from) {
    GameObject* pressed = from == 0 ? FemaleGender.get() : MaleGender.get();
    GameObject* other = from == 0 ? MaleGender.get() : FemaleGender.get();
    SetGenderButton(pressed, 0.5f, false);
    SetGenderButton(other, 1.0f, true);
    // This has to come before the preference is written, because MakeButtons reads the old gender
    // to know which way to move the buttons.
    MakeButtons();
    const int to = from == 0 ? 1 : 0;
    world().prefs().SetInt(keys::kGender, to);
    Gender = to;
    ChangeClothes();
    // Clearing charChange makes the next skin button update dress the new model in its worn skin
    // even while the shop is open. The preview is dropped as well, since it described a skin of
    // the character just left.
    charChange = false;
    wardrobe::ClearPreview(world());
}

}  // namespace calcora
