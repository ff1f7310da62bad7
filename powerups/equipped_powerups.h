#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class World;

// A power-up that the player equipped in one of the three slots.
struct EquippedPowerup {
    int slot = 0;         // 1 to 3
    int32_t id = 0;       // the catalogue's id
    std::string powerup;  // the power-up's class, e.g. "NoSlowDown"
    std::string name;     // as the catalogue shows it, e.g. "No Slow Down"
    std::string icon;     // sprite resource path
};

// The text asset of the power-up catalogue.
inline constexpr std::string_view kPowerupCatalogue = "PowerUps";

// The power-ups equipped in slots 1 to 3, in slot order: the ids the shop stored under
// "Powerup1 Id" to "Powerup3 Id", looked up in the catalogue. An empty slot (id 0) gives
// nothing; an id the catalogue lacks, or an entry whose name is no power-up's, is logged and
// gives nothing.
std::vector<EquippedPowerup> EquippedPowerups(World& world);

// The power-up class a catalogue name stands for: the name without its blanks ("No Slow Down"
// is `NoSlowDown`); empty when no power-up has that name.
std::string PowerupClassOf(std::string_view catalogueName);

}  // namespace calcora
