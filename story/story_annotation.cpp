/*
 * Reads one stage's saved stars and gives that many slots the full-star sprite.
 */
#include "story/story_annotation.h"

#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/save_load.h"
#include "story/story_box.h"

namespace calcora {

void StoryAnnotation::Start() {
    SaveLoad::Load(world());
    noOfStars = StoryBox::GetStars(world(), difficultyNo, stageNo);
    // With 2 stars, slots 0 and 1 change and slot 2 keeps its scene sprite; a saved count above 3
    // stops at the slots.
    for (int i = 0; i < noOfStars && i < static_cast<int>(starslots.size()); ++i) {
        if (Image* slot = starslots[static_cast<size_t>(i)].get()) slot->sprite = stars[1];
    }
    SaveLoad::Save(world());
}

}  // namespace calcora
