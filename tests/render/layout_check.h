#pragma once

#include <string>
#include <vector>

namespace calcora {

class TextFonts;
class World;

// What is wrong with the screen a World shows, as the player would see it: two controls that
// lie over each other, a control or text that leaves the window, a text that does not fit its
// box even at the smallest size its fitting allows (measured with the font the client draws
// with). Controls behind an overlay that takes the taps are not on the screen; a text wholly
// outside the window is parked there, not cut.
std::vector<std::string> LayoutFaults(World& world, TextFonts& text);

}  // namespace calcora
