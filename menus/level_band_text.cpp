/*
 * Polls the saved level every frame and rewrites the label only when the band's title differs from
 * the text already shown.
 */
#include "menus/level_band_text.h"

#include <string>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/level_band.h"

namespace calcora {

void LevelBandText::Update() {
    Text* shown = text.get();
    if (!shown) return;
    const std::string_view title = LevelBandTitle(world().prefs().GetFloat(keys::kLevel));
    if (shown->text != title) shown->text = std::string(title);
}

}  // namespace calcora
