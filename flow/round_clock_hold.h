#pragma once

namespace calcora {

class World;

// Whether the round's clock stands still this frame: all through a practice round, and with the
// relaxed timer while the question panel or the help is open (not in the arena, whose clock a
// match shares).
bool RoundClockHeld(World& world);

}  // namespace calcora
