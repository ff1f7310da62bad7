#pragma once

#include <string_view>

namespace calcora {

class World;

// Plays a sound-effect clip on the scene's "SoundSource" object when the player has sound
// effects on ("SOUNDEFFECT" 1). A scene without that object logs it and stays silent.
void PlaySoundEffect(World& world, std::string_view clip);

// Clip names of the sounds the hub's progress screens play.
inline constexpr std::string_view kCoinUpSound = "CoinUp";
inline constexpr std::string_view kSpinWheelSound = "SpinWheel";
inline constexpr std::string_view kTaskCompleteSound = "TaskComplete";

}  // namespace calcora
