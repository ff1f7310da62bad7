/*
 * Ends the stage when a collider tagged Player enters the exit trigger, and in story mode takes
 * the next-stage button away for stages up to 6.
 */
#include "flow/advance_to_next_level.h"

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/stage_end.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace calcora {

AdvanceToNextLevel* AdvanceToNextLevel::instance(World& world) {
    return world.instances().Get<AdvanceToNextLevel>();
}

void AdvanceToNextLevel::Awake() {
    world().instances().Set<AdvanceToNextLevel>(this);
}

void AdvanceToNextLevel::OnTriggerEnter(Collider& other) {
    World& w = world();
    const Prefs& prefs = w.prefs();
    if (ReadRoundMode(prefs) == RoundMode::Story && prefs.GetInt(keys::kLevelToLoad) <= 6) {
        if (GameObject* button = NextButton.get()) button->SetActive(false);
    }
    // Other colliders can enter the trigger as well; only the player's entry may end the stage.
    if (!other.CompareTag("Player")) return;
    EndStage(w);
}

}  // namespace calcora
