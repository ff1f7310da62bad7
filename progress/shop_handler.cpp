/*
 * Runs one skin button: a tap previews its skin on the model, and the shared buy button then wears
 * or unlocks whatever was previewed last. PreviewClothes writes the skin, id, name and price to
 * preference keys, and BuyClothes works from those keys alone, so it does not matter which
 * button's handler is bound to the buy button. Update keeps the right model showing and, guided by
 * the ShopController's flags, undoes a preview that was not bought.
 */
#include "progress/shop_handler.h"

#include <charconv>
#include <string>
#include <utility>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/shop_controller.h"
#include "progress/skin_wardrobe.h"

namespace calcora {
namespace {

// The price text as coins; "" (an owned skin) and anything unreadable are 0.
int32_t PriceOf(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "250" gives 250, while "250x" stops early and
    // "99999999999" overflows, so both give 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

void ShopHandler::Awake() {
    Ref<ShopHandler> self(this);
    if (auto* own = GetComponent<Button>()) {
        own->onClick.AddListener([self] {
            if (ShopHandler* h = self.get()) h->PreviewClothes();
        });
    }
    // Any skin button can buy: the purchase is described by the preview keys. The first one
    // made takes the buy button.
    GameObject* buy = BuyButton.get();
    // The listener count check keeps one tap from running BuyClothes once per skin button.
    if (auto* button = buy ? buy->GetComponent<Button>() : nullptr;
        button && button->onClick.listenerCount() == 0) {
        button->onClick.AddListener([self] {
            if (ShopHandler* h = self.get()) h->BuyClothes();
        });
    }
    wardrobe::ClearPreview(world());
    ChangeClothes();
}

void ShopHandler::ChangeClothes() {
    wardrobe::WearWornSkin(world(), Girl.get(), Boy.get());
}

// The image index picks from BuyButtonImages: 0 worn, 1 wear, 2 unlock. It is not range checked,
// so callers must stay within 0 to 2.
void ShopHandler::SetBuyButton(int image, const glm::vec4& color, bool usable) {
    GameObject* buy = BuyButton.get();
    if (!buy) return;
    if (auto* picture = buy->GetComponent<Image>()) {
        picture->sprite =
            world().resources().LoadSprite(BuyButtonImages[static_cast<size_t>(image)]);
        picture->color = color;
    }
    if (auto* button = buy->GetComponent<Button>()) button->interactable = usable;
}

void ShopHandler::Tell(std::string words) const {
    if (Text* text = Notice.get()) text->text = std::move(words);
}

void ShopHandler::Update() {
    World& w = world();
    const int gender = w.prefs().GetInt(keys::kGender);
    if (GameObject* girl = Girl.get()) girl->SetActive(gender == 0);
    if (GameObject* boy = Boy.get()) boy->SetActive(gender != 0);
    // A button without an item id takes itself out of the list, but only after the models have
    // been switched.
    if (id == 0) {
        gameObject().SetActive(false);
        return;
    }
    // Both Start's build and a purchase mark an owned skin with "0". Emptying the text here makes
    // this run once per marking, and PriceOf still reads the result as 0.
    if (Text* price = Price.get(); price && price->text == "0") {
        price->color = Purchased;
        price->text = "";
    }
    ShopController* shop = ShopController::Instance(w);
    // The flags are shared, so the first button to get past this line reverts for all of them.
    // Inside the shop, charChange and shop are both true and nothing happens. On leaving, shop is
    // false and changeBack was cleared on entry, so one revert runs and sets changeBack, which
    // stops the next frame. After a character switch charChange is false, which lets one revert
    // through even inside the shop.
    if (!shop || (shop->charChange && (shop->shop || shop->changeBack))) return;
    const std::string worn = w.prefs().GetString(wardrobe::WornSkinKey(gender), skin);
    wardrobe::PutOn(w, wardrobe::ModelOf(gender, Girl.get(), Boy.get()), worn);
    SetBuyButton(0, glm::vec4(1.0f), false);
    Tell("");
    shop->changeBack = true;
    shop->charChange = true;
}

void ShopHandler::PreviewClothes() {
    World& w = world();
    Prefs& prefs = w.prefs();
    const int gender = prefs.GetInt(keys::kGender);
    wardrobe::PutOn(w, wardrobe::ModelOf(gender, Girl.get(), Boy.get()), skin);
    const Text* name = Name.get();
    const Text* price = Price.get();
    const int32_t cost = price ? PriceOf(price->text) : 0;
    // These four keys are all that BuyClothes knows about the choice, so they must be written
    // together on every preview.
    prefs.SetString(keys::kPreviewedSkin, skin);
    prefs.SetInt(keys::kPreviewedSkinId, id);
    prefs.SetString(keys::kPreviewedSkinName, name ? name->text : "");
    prefs.SetInt(keys::kPreviewedSkinPrice, cost);

    const std::string shown = name ? name->text : "";
    // The worn check comes first because a worn skin that is also owned has cost 0 and would
    // otherwise be offered for wearing again. It looks at both characters' worn skins.
    if (skin == prefs.GetString(keys::kFemaleMaterial) ||
        skin == prefs.GetString(keys::kMaleMaterial)) {
        SetBuyButton(0, glm::vec4(1.0f), false);
        Tell("Wearing " + shown);
    } else if (cost == 0) {
        SetBuyButton(1, glm::vec4(1.0f), true);
        Tell(shown + " is yours to wear");
    } else if (const int32_t coins = prefs.GetInt(keys::kCoins); cost > coins) {
        // With a cost of 500 and 320 coins the player is told 180 more are needed, and the button
        // is tinted and disabled.
        SetBuyButton(2, {1.0f, 0.3f, 0.3f, 0.5f}, false);
        Tell("You need " + std::to_string(cost - coins) + " more Calculators for " + shown);
    } else {
        Tell(shown + " costs " + std::to_string(cost) + " Calculators");
        SetBuyButton(2, glm::vec4(1.0f), true);
        if (GameObject* buy = BuyButton.get()) {
            if (auto* label = buy->GetComponentInChildren<Text>(true)) label->text = "Unlock";
        }
    }
}

void ShopHandler::BuyClothes() {
    World& w = world();
    Prefs& prefs = w.prefs();
    const int gender = prefs.GetInt(keys::kGender);
    const std::string previewed = prefs.GetString(keys::kPreviewedSkin);
    const int32_t cost = prefs.GetInt(keys::kPreviewedSkinPrice);
    GameObject* model = wardrobe::ModelOf(gender, Girl.get(), Boy.get());
    if (cost != 0) {
        // Coins are read again at the moment of purchase, since the balance may have changed after
        // the preview enabled the button.
        if (prefs.GetInt(keys::kCoins) < cost) return;
        prefs.SetString(wardrobe::WornSkinKey(gender), previewed);
        wardrobe::PutOn(w, model, previewed);
        RewardController::MinusCoins(w, cost);
        std::vector<int32_t> bought = PrefCrypt::GetIntArray(w, keys::kPurchasedSkins);
        bought.push_back(prefs.GetInt(keys::kPreviewedSkinId));
        PrefCrypt::SetIntArray(w, keys::kPurchasedSkins, bought);
        const std::string buttonName = prefs.GetString(keys::kPreviewedSkinName);
        if (GameObject* list = contentPanel.get()) {
            // The bought skin's button is found by object name, which BuildButton set to the item
            // name. Its price becomes "0", so its next Update shows it as owned and a later
            // preview offers it for wearing at no cost.
            for (GameObject* child : list->children()) {
                if (child->name() != buttonName) continue;
                if (auto* handler = child->GetComponent<ShopHandler>()) {
                    if (Text* price = handler->Price.get()) price->text = "0";
                    if (GameObject* coin = handler->calc.get()) coin->SetActive(false);
                }
                break;
            }
        }
        AchievementController::Advance(w, "New Look", 1);
    } else {
        prefs.SetString(wardrobe::WornSkinKey(gender), previewed);
        wardrobe::PutOn(w, model, previewed);
    }
    // The preview price key still holds the cost after an unlock, so disabling the button here is
    // what keeps a second tap from charging again.
    SetBuyButton(0, glm::vec4(1.0f), false);
    Tell("Wearing " + prefs.GetString(keys::kPreviewedSkinName));
}

}  // namespace calcora
