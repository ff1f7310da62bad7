#pragma once

#include "menus/synth_buffer.h"

namespace calcora {

// The one-shot sounds: effects, power-ups and jingles, each under its name in `clips`, each
// synthesized the first time it is played: a session holds only the sounds it plays.
void RegisterEffectMakers(Audio& audio);

}  // namespace calcora
