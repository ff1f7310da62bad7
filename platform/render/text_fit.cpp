#include "platform/render/text_fit.h"

#include <algorithm>

#include "platform/render/text_fonts.h"

namespace calcora {

FittedText FitText(TextFonts& fonts, const std::string& text, glm::vec2 box, int pixelSize,
                   bool bold, bool wrap, bool bestFit, int minSize, int lineAlign) {
    const int wrapWidth = wrap ? static_cast<int>(box.x) : 0;
    auto measure = [&](int size) { return fonts.Measure(text, size, bold, wrapWidth, lineAlign); };
    auto fits = [&](glm::ivec2 measured) { return measured.y <= box.y && measured.x <= box.x; };
    if (bestFit) {
        // Below the smallest size the layout asked for only when even that would spill out of
        // the box: a smaller text can still be read, one drawn over its neighbours cannot.
        const int floor = std::max(12, std::min(minSize, minSize * 3 / 4));
        for (int lowest = minSize;; lowest = floor) {
            while (pixelSize > lowest && !fits(measure(pixelSize))) {
                pixelSize = std::max(lowest, pixelSize * 9 / 10);
            }
            if (lowest == floor || fits(measure(pixelSize))) break;
        }
    }
    const glm::ivec2 measured = measure(pixelSize);
    return {pixelSize, measured, fits(measured)};
}

}  // namespace calcora
