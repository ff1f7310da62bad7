/*
 * Rebuilds the label in every late update, so a changed bonus shows without anything notifying
 * this component.
 */
#include "powerups/strength_bonus_text.h"

#include <string>

#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/level_base.h"

namespace calcora {

void StrengthBonusText::LateUpdate() {
    if (Text* shown = text.get())
        shown->text = "Strength bonus +" + std::to_string(LevelBase(world()).GetStrengthBonus());
}

}  // namespace calcora
