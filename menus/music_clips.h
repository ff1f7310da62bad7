#pragma once

#include <vector>

#include "menus/synth_buffer.h"

namespace calcora {

// The three music loops: the menu, the credits and the rounds.
std::vector<NamedClip> SynthesizeMusicClips();

}  // namespace calcora
