#pragma once

namespace calcora {

// The round state machine's states; the numbers are what the game has always used for them.
enum class eGameState { loading = 0, playing = 1, nextlevel = 2, restart = 3 };

}  // namespace calcora
