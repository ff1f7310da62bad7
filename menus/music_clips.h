#pragma once

#include "platform/audio.h"

namespace calcora {

// The three music loops (the menu, the credits and the rounds), each synthesized the first time
// it is played: a round of time attack or a story never hears the menu's or the credits' loop.
void RegisterMusicMakers(Audio& audio);

}  // namespace calcora
