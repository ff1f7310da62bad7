#pragma once

#include <string_view>

namespace calcora {

// The band a level belongs to, named as its achievement: "Realising Potential" from level 5 up
// to "The True Calcoran" from 100; empty below 5, where no band begins yet.
std::string_view LevelBand(float level);

// What the player is called at a level: the band's name, "Newcomer" before the first band.
std::string_view LevelBandTitle(float level);

}  // namespace calcora
