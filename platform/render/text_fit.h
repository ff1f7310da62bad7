#pragma once

#include <glm/glm.hpp>
#include <string>

namespace calcora {

class TextFonts;

// The size a text is drawn at in its box, in pixels, and whether it is then whole in the box.
struct FittedText {
    int pixelSize = 0;
    glm::ivec2 measured{0};
    bool fits = false;
};

// A best-fit text shrinks from pixelSize towards minSize until it fits the box (wrapped at the
// box's width when it wraps); other texts keep their size. lineAlign: as the wrapped lines are
// aligned when drawn (see TextFonts::Measure).
FittedText FitText(TextFonts& fonts, const std::string& text, glm::vec2 box, int pixelSize,
                   bool bold, bool wrap, bool bestFit, int minSize, int lineAlign = 0);

}  // namespace calcora
