/*
 * Turns the item ids saved for the slots into full power-up records. The ids are read first, so
 * that the catalogue is loaded and parsed only if at least one slot is filled. Each id is then
 * looked up in the catalogue, and its display name is turned into a class name and checked. A slot
 * that fails is logged and skipped without affecting the others.
 */
#include "powerups/equipped_powerups.h"

#include <algorithm>
#include <array>
#include <optional>

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "powerups/powerup_types.h"
#include "progress/shop.h"

namespace calcora {

namespace {

constexpr int kSlots = 3;

// Searches all three lists, whichever slot the id came from, and returns the first match. The
// pointer refers into the shop, so it is valid only while that shop lives unchanged.
const Item* FindItem(const Shop& shop, int32_t id) {
    for (const std::vector<Item>* list : {&shop.PowerUps1, &shop.PowerUps2, &shop.PowerUps3}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [id](const Item& item) { return item.id == id; });
        if (it != list->end()) return &*it;
    }
    return nullptr;
}

}  // namespace

std::string PowerupClassOf(std::string_view catalogueName) {
    std::string name;
    for (char c : catalogueName) {
        // Only the space character is dropped, and case must match the known names exactly.
        if (c != ' ') name.push_back(c);
    }
    const bool known =
        std::find(kPowerupNames.begin(), kPowerupNames.end(), name) != kPowerupNames.end();
    return known ? name : std::string();
}

std::vector<EquippedPowerup> EquippedPowerups(World& world) {
    std::array<int32_t, kSlots> ids{};
    bool anyEquipped = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        ids[static_cast<size_t>(slot - 1)] =
            world.prefs().GetInt(keys::PowerupSlotKey(slot, keys::PowerupField::Id));
        anyEquipped = anyEquipped || ids[static_cast<size_t>(slot - 1)] != 0;
    }
    std::vector<EquippedPowerup> out;
    if (!anyEquipped) return out;

    Log& log = world.log();
    const std::optional<std::string> text = world.resources().LoadText(kPowerupCatalogue);
    if (!text) {
        log.Error("Catalogue not found: " + std::string(kPowerupCatalogue));
        // The caller gets the same empty list as with nothing equipped; only the log tells the two
        // apart.
        return out;
    }
    Shop shop;
    shop.Init(*text, log);

    for (int slot = 1; slot <= kSlots; ++slot) {
        const int32_t id = ids[static_cast<size_t>(slot - 1)];
        if (id == 0) continue;
        const std::string key = keys::PowerupSlotKey(slot, keys::PowerupField::Id);
        const Item* item = FindItem(shop, id);
        if (!item) {
            log.Error(key + " " + std::to_string(id) + " is not in the power-up catalogue");
            continue;
        }
        std::string powerup = PowerupClassOf(item->name);
        if (powerup.empty()) {
            log.Error(key + " " + std::to_string(id) + ": \"" + item->name +
                      "\" is not a power-up");
            continue;
        }
        // The slot number is stored because positions shift: with ids 0, 5 and 9, the first record
        // belongs to slot 2. Strings taken from the item are copied, as the shop ends with this
        // function.
        out.push_back({slot, id, std::move(powerup), item->name, item->icon});
    }
    return out;
}

}  // namespace calcora
