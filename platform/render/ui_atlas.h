#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/gl.h"

namespace calcora {

// One texture of two coverage channels for everything the interface samples: the texts (red the
// glyphs, green their outline) and the rounded corners' masks, so that the whole interface is
// drawn from one texture in few draws. Regions are packed on shelves; a shelf whose regions have
// all been released is packed again from its start, so that texts which come and go do not fill
// the atlas and make every text on screen be rendered anew in one frame.
// Texels are written only before the frame's interface is drawn: a software rasterizer finishes
// everything queued before a texture it reads is written.
class UiAtlas {
  public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Copies width x height texel pairs in; nothing when there is no room left.
    std::optional<Region> Add(int width, int height, const uint8_t* texels);
    // Gives a region of Add back; once all of a shelf's are, the shelf takes new ones.
    void Release(const Region& region);
    // Forgets every region; the next ones are packed from the top again.
    void Clear();
    // Empty, twice as wide (when a region was refused for its width, or the atlas is square) or
    // twice as high; false when the driver allows no larger texture.
    bool Grow();
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Shelf {
        int y, height, x;
        int regions = 0;  // added and not yet released
    };
    void Make();

    GLuint texture_ = 0;
    // To begin with: a round's texts at 1280 x 720 fit, its widest (a question of two lines
    // wrapped to most of the screen) too, at a megabyte.
    int width_ = 1024, height_ = 512;
    bool tooWide_ = false;  // a region was refused for its width since the atlas was made
    std::vector<Shelf> shelves_;
    int top_ = 0;
    std::vector<uint8_t> framed_;  // a region with its frame, as it is sent
};

}  // namespace calcora
