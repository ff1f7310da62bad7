#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string_view>

namespace calcora {

class Resources;

// How a power-up's icon looks wherever it is shown (its shop button, the slot that holds it, the
// big picture of the shop's detail view and its button in a round): a disc in the power-up's own
// colour with its mark on it. The catalogue names the icon by its sprite path.
struct PowerupIcon {
    std::string_view sprite;  // the catalogue's `icon`
    glm::vec4 tint;
    std::string_view mark;
};

std::span<const PowerupIcon> PowerupIcons();
// The icon of that sprite path; nullptr for a path no power-up uses (or none at all).
const PowerupIcon* FindPowerupIcon(std::string_view sprite);
// Registers every power-up's sprite that is not registered yet.
void RegisterPowerupIcons(Resources& resources);

}  // namespace calcora
