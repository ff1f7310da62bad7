/*
 * Fills the power-up shop with one button per catalogue item and colours each by whether the
 * player can have it. The first controller to wake registers itself as the shared instance; later
 * ones destroy their own object. Start loads the catalogue and builds the buttons, copying the
 * item data into their handlers. CheckPurchaseReq can then refresh the buttons from the handlers
 * alone, using the current level and coins.
 */
#include "powerups/power_up_controller.h"

#include <algorithm>
#include <vector>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/power_up_colors.h"
#include "powerups/power_up_handler.h"
#include "progress/level_base.h"
#include "progress/pref_crypt.h"

namespace calcora {
namespace {

// Tints the price text and the button image alike; either may be absent.
void Colour(PowerUpHandler& handler, const glm::vec4& color) {
    if (Text* cost = handler.Cost.get()) cost->color = color;
    if (auto* image = handler.GetComponent<Image>()) image->color = color;
}

void SetCost(PowerUpHandler& handler, const std::string& text) {
    if (Text* cost = handler.Cost.get()) cost->text = text;
}

}  // namespace

PowerUpController* PowerUpController::Instance(World& world) {
    return world.instances().Get<PowerUpController>();
}

void PowerUpController::Awake() {
    // A duplicate leaves the registration untouched, so the first controller stays in charge.
    if (PowerUpController* first = Instance(world()); first && first != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
}

void PowerUpController::OnDestroy() {
    world().instances().Clear(this);
}

void PowerUpController::Start() {
    // A duplicate that still gets this far must not build a second set of buttons.
    if (Instance(world()) != this) return;
    if (auto text = world().resources().LoadText(PowerUps)) {
        thisShop.Init(*text, world().log());
    } else {
        world().log().Error(std::string("Catalogue not found: ").append(PowerUps));
    }
    // Runs even after a failed load, with whatever lists thisShop then holds.
    MakeButtons();
}

void PowerUpController::MakeButtons() {
    World& w = world();
    const float playerLevel = LevelBase(w).GetLevel();
    const int32_t coins = w.prefs().GetInt(keys::kCoins);
    const std::vector<int32_t> bought = PrefCrypt::GetIntArray(w, keys::kPurchasedPowerups);
    const std::vector<Item>* lists[] = {&thisShop.PowerUps1, &thisShop.PowerUps2,
                                        &thisShop.PowerUps3};
    GameObject* parents[] = {contentPanel1.get(), contentPanel2.get(), contentPanel3.get()};
    for (int k = 1; k <= 3; ++k) {
        // A missing panel drops only its own list; the other lists are still built.
        GameObject* parent = parents[k - 1];
        if (!parent) {
            LogSkippedStep(w, "Power-up list " + std::to_string(k), "its power-ups");
            continue;
        }
        const std::string equippedIcon =
            w.prefs().GetString(keys::PowerupSlotKey(k, keys::PowerupField::Icon));
        for (const Item& item : *lists[k - 1]) {
            GameObject* button = w.resources().Instantiate(buttonTemplate, parent);
            // Ends the whole build, not just this item, because every button comes from the same
            // template.
            if (!button) return;
            auto* handler = button->GetComponent<PowerUpHandler>();
            if (!handler) {
                w.log().Warning("Power-up button template has no PowerUpHandler");
                return;
            }
            if (Image* icon = handler->Icon.get())
                icon->sprite = w.resources().LoadSprite(item.icon);
            handler->icon = item.icon;
            handler->powerupName = item.name;
            handler->armor = item.armor;
            handler->price = item.price;
            handler->description = item.description;
            // CheckPurchaseReq reads the level and price back from here, so they have to be set on
            // every button.
            handler->id = item.id;
            handler->level = item.level;
            SetCost(*handler, std::to_string(item.price));
            if (Text* cost = handler->Cost.get()) cost->color = kPowerUpRed;
            // The equipped item is recognised by its icon path, so items of one list that share an
            // icon are all disabled. The empty check keeps an item without an icon from matching
            // an empty stored value.
            if (!item.icon.empty() && equippedIcon == item.icon) {
                if (auto* b = button->GetComponent<Button>()) b->interactable = false;
            }
            // The level test comes first and hides the price: at player level 4.5 an item of level
            // 5 shows "Lvl. 5" in red, however many coins there are.
            if (playerLevel < static_cast<float>(item.level)) {
                SetCost(*handler, "Lvl. " + std::to_string(item.level));
                Colour(*handler, kPowerUpRed);
            } else if (item.price < 1) {
                SetCost(*handler, "");
                if (auto* image = button->GetComponent<Image>()) image->color = kPowerUpWhite;
            } else {
                // Having exactly the price is enough: 300 coins turn an item of 300 green, 299
                // leave it red.
                Colour(*handler, coins >= item.price ? kPowerUpGreen : kPowerUpRed);
                if (std::find(bought.begin(), bought.end(), item.id) != bought.end()) {
                    // Price 0 marks the item as paid for, so that CheckPurchaseReq later takes its
                    // free branch. The white image must be set after Colour, which has just tinted
                    // it by price.
                    handler->price = 0;
                    SetCost(*handler, "");
                    if (auto* image = button->GetComponent<Image>()) image->color = kPowerUpWhite;
                }
            }
        }
    }
}

// Applies the same order of tests as MakeButtons, but does not read the list of purchases: a
// bought item is known here only by a handler price of 0.
void PowerUpController::CheckPurchaseReq() {
    World& w = world();
    const float playerLevel = LevelBase(w).GetLevel();
    const int32_t coins = w.prefs().GetInt(keys::kCoins);
    // Buttons are found by tag, so the template's object must carry "PowerUp" to be refreshed.
    for (GameObject* object : w.FindGameObjectsWithTag("PowerUp")) {
        auto* handler = object->GetComponent<PowerUpHandler>();
        if (!handler) continue;
        if (playerLevel < static_cast<float>(handler->level)) {
            SetCost(*handler, "Lvl. " + std::to_string(handler->level));
            Colour(*handler, kPowerUpRed);
        } else if (handler->price <= 0) {
            SetCost(*handler, "");
            if (auto* image = object->GetComponent<Image>()) image->color = kPowerUpWhite;
        } else {
            // The price is written again because the text may still show a level that the player
            // has since reached.
            SetCost(*handler, std::to_string(handler->price));
            Colour(*handler, coins >= handler->price ? kPowerUpGreen : kPowerUpRed);
        }
    }
}

}  // namespace calcora
