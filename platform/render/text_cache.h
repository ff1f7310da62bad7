#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/text_fonts.h"
#include "platform/render/ui_atlas.h"

namespace calcora {

struct TextTexture {
    UiAtlas::Region region;  // where its texels lie in the atlas
    int width = 0;
    int height = 0;
    int outline = 0;  // pixels of outline around the text on every side
    // What glyphs or outline cover, from the texture's top left: a box a run of rows with ink,
    // as wide as their ink, so that the clear rows between lines and the clear end of a short
    // line are not drawn (a software rasterizer pays for every pixel a textured quad covers).
    struct Ink {
        int x, y, width, height;
    };
    std::vector<Ink> ink;
};

// Renders texts with DejaVu Sans into the interface's atlas (coverage, tinted when drawn) and
// keeps them while they are in use: a text not drawn for a few seconds is let go, so that a
// canvas that fades out and in again, or a count that comes back to a value, is not rendered
// anew; when the atlas has no room, the texts not drawn in the last frames go first. The texts
// on screen keep their texels, so that an atlas emptied to be packed again (or grown) takes them
// back as they are instead of rendering every one of them in one frame. Red is the
// coverage; green the glyphs stroked `outline` pixels wide, so that text and outline are drawn in
// one pass (a text of several lines is left without its outline). The texels are meant to be drawn
// a pixel to a texel and are not filtered.
class TextCache {
  public:
    explicit TextCache(UiAtlas& atlas);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return fonts_.ok(); }
    TextFonts& fonts() { return fonts_; }
    // The text wrapped to wrapWidth pixels (0: no wrapping) at a pixel size, with an outline of
    // `outline` pixels (0: none); wrapped lines are aligned to each other by `lineAlign`
    // (0 left, 1 centre, 2 right). Nothing when the atlas is full (see full()).
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           int outline = 0, int lineAlign = 0);
    // A text not on screen yet but soon to be (the next page's), so that the frame showing it
    // finds it ready: one kept already stays kept while it is asked for; one not kept is
    // rendered when `render` is set, into room the atlas has (it takes none from other texts).
    // True when it was rendered now.
    bool Prepare(const std::string& text, int pixelSize, bool bold, int wrapWidth, int outline,
                 int lineAlign, bool render);
    // Texts rendered since the frame began.
    int renderedThisFrame() const { return rendered_; }
    void EndFrame();
    // True once a text found no room in the atlas. Clear() takes every text out of the atlas,
    // keeping its texels for the next Get to put back, and resets full().
    bool full() const { return full_; }
    void Clear();

  private:
    using TextureKey = std::tuple<std::string, int, bool, int, int, int>;
    struct Entry {
        TextTexture texture;
        long lastUsed = 0;
        // texture.width x texture.height pairs, as rendered; emptied once it is off screen
        std::vector<uint8_t> texels;
        bool placed = false;   // whether texture.region holds them in the atlas now
        long askedAhead = -2;  // the last frame that asked for it to be ready (Prepare)
    };
    // The last frame it was drawn in or asked for ahead: a text is kept that long after it.
    static long Wanted(const Entry& entry) { return std::max(entry.lastUsed, entry.askedAhead); }
    static TextureKey KeyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                            int outline, int lineAlign);
    // The text's texels and ink, as the key asks; nothing when it cannot be rendered.
    std::optional<Entry> Render(const TextureKey& key);
    // Puts the entry's texels into the atlas, making room from the texts not drawn in the last
    // frames when there is none; false (and full()) when there is still none.
    bool Place(Entry& entry);
    UiAtlas& atlas_;
    long frame_ = 0;
    int rendered_ = 0;
    bool full_ = false;
    bool noRoomToPrepare_ = false;  // a text to prepare found no room; reset when room is given
    TextFonts fonts_;
    std::map<TextureKey, Entry> entries_;
};

}  // namespace calcora
