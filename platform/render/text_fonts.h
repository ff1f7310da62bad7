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
    // Width and height of the text wrapped to wrapWidth pixels (0: no wrapping); its lines
    // aligned by lineAlign (0 left, 1 centre, 2 right) if it is rendered to be measured.
    glm::ivec2 Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                       int lineAlign = 0);
    // The wrapped text as Measure rendered it this frame (no outline), lines aligned by
    // lineAlign; the caller frees it. Nothing when it was not, or with other lines' alignment.
    // A text fitted to its box is then rendered once rather than twice.
    SDL_Surface* TakeRendered(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                              int lineAlign);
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
    struct Rendered {
        Key key;
        int lineAlign = 0;
        SDL_Surface* surface = nullptr;
    };
    void ForgetRendered();
    long frame_ = 0;
    Rendered rendered_;
    Face regular_, bold_;
    std::map<Key, Measured> measured_;
    std::string regularPath_, boldPath_;
};

}  // namespace calcora
