/*
 * Plays the power-up's sound, then adds ten seconds to the round's timer if there is one.
 */
#include "powerups/effects/add_time.h"

#include "flow/round_links.h"
#include "flow/timer_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {
constexpr float kAddedSeconds = 10.0f;
}

void AddTime::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::AddTimeSound);
    if (TimerScript* timer =
            PartOrSkip(w, TimerScript::instance(w), "TimerScript", "adding time")) {
        timer->AddTime(kAddedSeconds);
    }
}

// Nothing to undo: the added seconds stay, and the effect has no duration.
void AddTime::RemoveEffect() {}

}  // namespace calcora
