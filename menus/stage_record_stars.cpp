/*
 * Picks the sprites of three star images from one stage's saved record.
 */
#include "menus/stage_record_stars.h"

#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/save_load.h"

namespace calcora {

void StageRecordStars::OnEnable() {
    // No records, or a stage outside them, counts as 0 stars.
    const auto* records = SaveLoad::Of(world()).HighScores(difficulty);
    const int earned = records && stage >= 0 && static_cast<size_t>(stage) < records->size()
                           ? (*records)[static_cast<size_t>(stage)].Stars
                           : 0;
    for (int i = 0; i < 3; ++i) {
        Image* star = stars[static_cast<size_t>(i)].get();
        if (!star) continue;
        // With 2 earned, slots 0 and 1 take sprites[1].
        star->sprite = sprites[i < earned ? 1 : 0];
        star->color = glm::vec4(1.0f);
    }
}

}  // namespace calcora
