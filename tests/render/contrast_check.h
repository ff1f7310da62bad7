#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace calcora {

class TextFonts;
class World;

// Relative luminance of a screen colour, and the contrast of two, as legibility guides count
// them (from 1:1 to 21:1).
float Luminance(glm::vec3 colour);
float ContrastRatio(glm::vec3 a, glm::vec3 b);

// Texts with words or numbers on the screen whose colour stands out from what is drawn behind them
// by less than 4.5:1 (3:1 for large type: 24 px, or 19 px bold). Behind a text lie the faces drawn
// before it under its middle, over each of the colours the 3D scene may show there (`scene`); an
// outline of at least half opacity is what the glyphs stand on.
std::vector<std::string> ContrastFaults(World& world, TextFonts& text,
                                        const std::vector<glm::vec3>& scene);

}  // namespace calcora
