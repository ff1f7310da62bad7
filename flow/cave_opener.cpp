#include "flow/cave_opener.h"

#include "flow/level_manager.h"
#include "flow/round_mode.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace calcora {

void CaveOpener::LateUpdate() {
    if (opened_) return;
    const GameObject* screen = stageClear.get();
    LevelManager* manager = levels.get();
    if (!screen || !manager || !screen->activeInHierarchy()) return;
    if (ReadRoundMode(world().prefs()) != RoundMode::Story) return;
    // The stage-clear screen is the moment the stage's way on is earned: every question is
    // answered and the score is kept. Lighting the cave then shows, behind the screen, where
    // the story leads next, and its exit trigger lets a walk into it go on to the next stage as
    // the NEXT button does. Opened earlier, the exit would end a stage before its questions.
    manager->CaveGlow();
    manager->CaveTriggerActive();
    opened_ = true;
}

}  // namespace calcora
