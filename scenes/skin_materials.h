#pragma once

namespace calcora {

class Resources;

// The outfits of the two characters ("Skins/Girl/<look>", "Skins/Boy/<look>") and the swatch
// each shows on its shop button ("Sprites/Skins/Girl/<look>", ...), one colour per look.
void RegisterSkinMaterials(Resources& resources);

}  // namespace calcora
