/*
 * Opens stage buttons up to a stored bound, and stores the chosen stage for the round to read.
 */
#include "story/story_stage.h"

#include "flow/pref_keys.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

int UnlockBound(int newLevel, bool unlockAll) {
    return newLevel == -1 || unlockAll ? StoryStage::kStages : newLevel;
}

void StoryStage::OnEnable() {
    newLevel = UnlockBound(world().prefs().GetInt(keys::kNewLevel), unlockall);
    for (size_t i = 0; i < Levels.size(); ++i) {
        // The bound itself is open too: 3 opens buttons 0 to 3, and 24 lies above the last index,
        // 23.
        if (Button* button = Levels[i].get())
            button->interactable = newLevel >= static_cast<int>(i);
    }
}

void StoryStage::Update() {
    if (world().input().GetDevKeyDown(Key::U)) Unlock();
}

void StoryStage::SelectLevel(int level) {
    Prefs& prefs = world().prefs();
    prefs.SetInt(keys::kLevelToLoad, level);
    prefs.Save();
}

// Leaves the stored bound alone, so the next OnEnable sets the buttons by it again.
void StoryStage::Unlock() {
    for (const Ref<Button>& level : Levels) {
        if (Button* button = level.get()) button->interactable = true;
    }
}

}  // namespace calcora
