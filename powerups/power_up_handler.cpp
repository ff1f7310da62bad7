/*
 * A tap on a shop button fills the detail view and then looks for the selected slot, which is the
 * one whose Button is not interactable. For that slot it equips the power-up, buys it, or tells
 * the player what is missing. Buying and equipping take separate taps: Buy sets price to 0, and
 * the next tap then reaches Equip. Equip saves the choice in the prefs under slot numbers 1 to 3,
 * and the strength bonus is summed again from those entries.
 */
#include "powerups/power_up_handler.h"

#include <string>
#include <utility>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/power_up_colors.h"
#include "powerups/slot_handler.h"
#include "progress/achievement_controller.h"
#include "progress/level_base.h"
#include "progress/number_text.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"

namespace calcora {

using keys::PowerupField;

// The listener keeps a Ref and checks it on each click, so a click does nothing once the handler
// can no longer be reached.
void PowerUpHandler::Awake() {
    gameObject().SetTag("PowerUp");
    Ref<PowerUpHandler> self(this);
    if (auto* button = GetComponent<Button>()) {
        button->onClick.AddListener([self] {
            if (PowerUpHandler* h = self.get()) h->HandlePowerup();
        });
    }
}

// A power-up may stand in more than one list, so a match ends the search only in its own list.
// Lists that are not wired are passed over.
void PowerUpHandler::SetClickableInLists(int32_t powerUpId, bool clickable) const {
    for (const Ref<GameObject>& list : {PowerupContent1, PowerupContent2, PowerupContent3}) {
        GameObject* content = list.get();
        if (!content) continue;
        for (GameObject* child : content->children()) {
            auto* handler = child->GetComponent<PowerUpHandler>();
            if (!handler || handler->id != powerUpId) continue;
            if (auto* button = child->GetComponent<Button>()) button->interactable = clickable;
            break;
        }
    }
}

// Replaces the whole notice, so an empty string clears it. Without a Notice the words are dropped.
void PowerUpHandler::Tell(std::string words) const {
    if (Text* text = Notice.get()) text->text = std::move(words);
}

void PowerUpHandler::HandlePowerup() {
    World& w = world();
    // Clears the message of the last tap, which would otherwise stay beside the new details.
    Tell("");
    if (Image* big = BigIcon.get()) big->sprite = w.resources().LoadSprite(icon);
    if (Text* text = Description.get()) text->text = description;
    if (Text* text = Name.get()) text->text = powerupName;

    GameObject* slots = ContentSlot.get();
    if (!slots) return;
    const std::vector<GameObject*> children = slots->children();
    bool slotChosen = false;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* slotButton = children[i]->GetComponent<Button>();
        // SlotHandler::HandleClick turns off the button of the chosen slot and turns on its
        // siblings, so a button that is off marks the selection.
        if (!slotButton || slotButton->interactable) continue;
        slotChosen = true;
        const float playerLevel = LevelBase(w).GetLevel();
        const int32_t coins = w.prefs().GetInt(keys::kCoins);
        const bool levelReached = playerLevel >= static_cast<float>(level);
        // The free case must come first, because any coin count of 0 or more would also pass the
        // test for buying. The child index gives the slot number: child 0 is slot 1.
        if (price == 0 && levelReached) {
            Equip(*children[i], static_cast<int>(i) + 1);
        } else if (coins >= price && levelReached) {
            Buy();
        } else if (!levelReached) {
            // The level is a float, so part of a level can be missing: level 5 required at 4.5
            // leaves 0.5. This branch comes before the coins, so a player short of both hears
            // about the level.
            const std::string missing = NumberText(static_cast<float>(level) - playerLevel);
            w.log().Info("You need " + missing + " levels to unlock this powerup!");
            Tell("Reach level " + std::to_string(level) + " to unlock " + powerupName + " (" +
                 missing + " to go)");
        } else {
            // Here the level is reached and the coins fall short, so the difference is above 0:
            // price 50 with 30 coins gives 20.
            const std::string missing = std::to_string(price - coins);
            w.log().Info("You need " + missing + " calcs to unlock this powerup!");
            Tell("You need " + missing + " more Calculators for " + powerupName);
        }
    }
    if (!slotChosen) Tell("Choose a slot first, then the power-up for it");
}

void PowerUpHandler::Equip(GameObject& slotObject, int slot) {
    World& w = world();
    auto* slotHandler = slotObject.GetComponent<SlotHandler>();
    if (!slotHandler) {
        w.log().Warning("Slot has no SlotHandler: " + slotObject.name());
        return;
    }
    // Frees the power-up that this one replaces. It has to run before the slot's id is overwritten
    // below, since that id is how the old button is found.
    if (slotHandler->id != id) SetClickableInLists(slotHandler->id, true);
    if (Image* slotIcon = slotHandler->Icon.get())
        slotIcon->sprite = w.resources().LoadSprite(icon);
    slotHandler->id = id;

    Prefs& prefs = w.prefs();
    prefs.SetString(keys::PowerupSlotKey(slot, PowerupField::Icon), icon);
    prefs.SetString(keys::PowerupSlotKey(slot, PowerupField::Name), powerupName);
    prefs.SetInt(keys::PowerupSlotKey(slot, PowerupField::Armor), armor);
    prefs.SetInt(keys::PowerupSlotKey(slot, PowerupField::Price), price);
    prefs.SetString(keys::PowerupSlotKey(slot, PowerupField::Description), description);
    prefs.SetInt(keys::PowerupSlotKey(slot, PowerupField::Id), id);
    prefs.SetInt(keys::PowerupSlotKey(slot, PowerupField::Level), level);

    // Counts the slots whose saved id is not 0, after this slot has been written, so the new
    // power-up is included. Slots 1 and 3 filled give 2.
    int filled = 0;
    for (int n = 1; n <= 3; ++n)
        filled += prefs.GetInt(keys::PowerupSlotKey(n, PowerupField::Id)) != 0 ? 1 : 0;
    // The bonus is a fresh sum over the slots, not an addition, so replacing a power-up drops the
    // old armour.
    LevelBase(w).SetStrengthBonus(EquippedArmour(prefs));
    if (auto* button = GetComponent<Button>()) button->interactable = false;
    Tell(powerupName + " is in slot " + std::to_string(slot));
    AchievementController::AdvanceStatic(w, "Fully Equipped", filled);
}

// Checks neither coins nor level itself; HandlePowerup has done so before the call.
void PowerUpHandler::Buy() {
    World& w = world();
    RewardController::MinusCoins(w, price);
    std::vector<int32_t> bought = PrefCrypt::GetIntArray(w, keys::kPurchasedPowerups);
    bought.push_back(id);
    PrefCrypt::SetIntArray(w, keys::kPurchasedPowerups, bought);
    // Must follow MinusCoins, which is given the price to take.
    price = 0;
    if (Text* cost = Cost.get()) cost->text = "";
    if (Image* picture = Icon.get()) picture->color = kPowerUpWhite;
    if (auto* image = GetComponent<Image>()) image->color = kPowerUpWhite;
    Tell("Bought " + powerupName + ": tap it again to equip it");
}

}  // namespace calcora
