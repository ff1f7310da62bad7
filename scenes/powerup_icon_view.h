#pragma once

namespace calcora {

class GameObject;
class World;

// Puts the power-up mark over an icon image (an object with an Image whose sprite is a power-up
// icon, or none): the mark follows whichever power-up's sprite the image shows. Registers the
// icons' sprites first, so a builder that calls this may load them. Every view of a power-up
// (shop button, slot, detail picture, a round's button) is drawn through this one function.
void AddPowerupMark(World& world, GameObject& icon, int textSize);

}  // namespace calcora
