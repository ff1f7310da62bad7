/*
 * Lays a text label over a power-up icon and gives a SpriteCaption the image, the label and the
 * table that pairs each icon's sprite with its mark.
 */
#include "scenes/powerup_icon_view.h"

#include <string>

#include "menus/sprite_caption.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "powerups/powerup_icons.h"
#include "scenes/ui_kit.h"

namespace calcora {

void AddPowerupMark(World& world, GameObject& icon, int textSize) {
    RegisterPowerupIcons(world.resources());
    auto* caption = icon.AddComponent<SpriteCaption>();
    caption->picture = icon.GetComponent<Image>();
    caption->caption = MakeLabel(world, &icon, "Mark", Fill(), "",
                                 {.size = textSize,
                                  .colour = palette::kWhite,
                                  .bold = true,
                                  .outline = palette::kOutline,
                                  .minSize = type::kSmallest,
                                  .wrap = false});
    // All pairs go in, not just the one for the present sprite, so the image can change its
    // power-up later without another call.
    for (const PowerupIcon& look : PowerupIcons())
        caption->captions.emplace_back(std::string(look.sprite), std::string(look.mark));
}

}  // namespace calcora
