#pragma once

namespace calcora {

class AudioScript;
class World;

// Plays a power-up's sound through the audio component of the object named "SoundSource",
// which stays silent while sound effects are switched off.
void PlayPowerupSound(World& world, void (AudioScript::*sound)());

}  // namespace calcora
