#pragma once

#include <SDL2/SDL_ttf.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>

namespace calcora {

// DejaVu Sans in its two weights, and the sizes texts take in them: what fitting a text to its
// box needs, with no texture and no GL context (the layout checks measure with it too). A
// measure not asked for during a few seconds is let go.
class TextFonts {
  public:
    TextFonts();
    ~TextFonts();
    TextFonts(const TextFonts&) = delete;
    TextFonts& operator=(const TextFonts&) = delete;

    bool ok() const { return regular_.font != nullptr; }
    // The face of the weight, set to the size. One face a weight, sized as it is used: a face
    // opened for every size the fitting tries would each hold their own tables and glyphs.
    TTF_Font* Font(int pixelSize, bool bold);
    // Width and height of the text wrapped to wrapWidth pixels (0: no wrapping).
    glm::ivec2 Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    void EndFrame();

  private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Measured {
        glm::ivec2 size;
        long lastUsed = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;  // the pixel size it is set to
    };
    long frame_ = 0;
    Face regular_, bold_;
    std::map<Key, Measured> measured_;
    std::string regularPath_, boldPath_;
};

}  // namespace calcora
