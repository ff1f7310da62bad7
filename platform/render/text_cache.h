#pragma once

#include <SDL2/SDL_ttf.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/gl.h"

namespace calcora {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Renders texts with DejaVu Sans into one-channel coverage textures (tinted when drawn) and keeps
// them, and the sizes measured for fitting, while they are in use; what a frame did not use is
// dropped at the next frame.
class TextCache {
  public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return regular_.size() > 0; }
    // The text wrapped to wrapWidth pixels (0: no wrapping) at a pixel size.
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    // Line height in pixels at a size, for fitting.
    int LineHeight(int pixelSize, bool bold);
    // Width and height of the text wrapped to wrapWidth, without making a texture.
    glm::ivec2 Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    void EndFrame();

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TextTexture texture;
        bool used = false;
    };
    struct Measured {
        glm::ivec2 size;
        bool used = false;
    };
    std::map<std::pair<int, bool>, TTF_Font*> regular_;
    std::map<Key, Entry> entries_;
    std::map<Key, Measured> measured_;
    std::string regularPath_, boldPath_;
};

}  // namespace calcora
