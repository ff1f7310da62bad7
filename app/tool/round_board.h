#pragma once

#include <cstdint>
#include <memory>

#include "app/round_choice.h"
#include "platform/world.h"

namespace calcora::tool {

// A game with an in-memory store, started on the round as the game starts it and run to the
// end of its first frame: the board stands, the extra number cubes and the first question's
// answer are dealt. Nothing, with a message on stderr, when the scene built no board.
std::unique_ptr<World> BuildRoundBoard(const RoundChoice& choice, uint64_t seed);

}  // namespace calcora::tool
