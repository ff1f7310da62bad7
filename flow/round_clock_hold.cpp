#include "flow/round_clock_hold.h"

#include "progress/learning/practice_round.h"

namespace calcora {

bool RoundClockHeld(World& world) {
    return PracticeRound::Active(world).has_value();
}

}  // namespace calcora
