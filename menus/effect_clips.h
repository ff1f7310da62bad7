#pragma once

#include <vector>

#include "menus/synth_buffer.h"

namespace calcora {

// The one-shot sounds: effects, power-ups and jingles, each under its name in `clips`.
std::vector<NamedClip> SynthesizeEffectClips();

}  // namespace calcora
