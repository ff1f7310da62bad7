/*
 * Works out afresh on each call whether the clock is held, from the practice state, the stored
 * settings and the HUD, and keeps nothing between calls.
 */
#include "flow/round_clock_hold.h"

#include "flow/gentle_options.h"
#include "flow/round_mode.h"
#include "hud/hud_button_script.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/learning/practice_round.h"

namespace calcora {

bool RoundClockHeld(World& world) {
    if (PracticeRound::Active(world)) return true;
    const Prefs& prefs = world.prefs();
    // A stored number that names no mode also ends here, so its clock runs.
    if (!RelaxedTimer(prefs) || !PlaysStoryStages(ReadRoundMode(prefs))) return false;
    const HUDButtonScript* hud = HUDButtonScript::instance(world);
    if (!hud) return false;
    const GameObject* help = hud->HelpGO.get();
    return hud->bIsQnsShown || (help && help->activeInHierarchy());
}

}  // namespace calcora
