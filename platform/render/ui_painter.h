#pragma once

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/text_cache.h"
#include "platform/render/ui_atlas.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

class Text;
class World;
struct UiDrawItem;

// Draws the canvases in screen space: panels, rounded panels, fills, rings and text.
//
// Written for a software rasterizer as much as for a GPU, where each draw call costs its own
// set-up and its own copy of the state: the frame's interface is gathered into one vertex buffer
// of quads, each with its colour, the textured ones sampling one atlas (texts, their outlines and
// the corners' coverage masks), and drawn in as few calls as the order allows; a countdown ring,
// worked out per pixel, takes a call of its own. Texts are rendered into the atlas and the
// vertices written before the first call, as a software rasterizer finishes all drawing queued
// before a write to something it still reads.
class UiPainter {
  public:
    // A dim laid over the whole screen by the interface: rather than blend it over every pixel,
    // the renderer mixes it into everything drawn before it, which gives the same picture.
    struct Veil {
        glm::vec4 color{0.0f};  // colour and amount
        int index = -1;         // its place in the draw list, or -1 when there is none
    };

    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool ok() const {
        return std::all_of(batchPrograms_.begin(), batchPrograms_.end(),
                           [](const BatchProgram& b) { return b.program != 0; }) &&
               text_->ok();
    }
    const std::string& error() const { return error_; }
    // The unit square, corners at (0,0) and (1,1) in attribute 0, as a triangle strip.
    GLuint unitQuad() const { return vao_; }

    // The last full-screen layer of one plain colour, in a drawable of width x height pixels.
    static Veil FindVeil(World& world, const std::vector<UiDrawItem>& ui, int width, int height);
    // Lays out the list's quads for a drawable of width x height pixels and renders the texts
    // it lacks into the atlas. Called before the interface's first draw of the frame: a software
    // rasterizer finishes every draw already queued before a write to a texture they could read
    // (the scene's draws do not read the atlas). The next page's texts are kept ready too.
    void Prepare(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil, int width,
                 int height);
    // Draws what Prepare laid out over what is on screen; the items before the veil are dimmed
    // by it.
    void Draw();
    // Texts rendered into the atlas in this frame so far.
    int textsRendered() const { return text_->renderedThisFrame(); }
    // Lets go of the texts not shown for a while.
    void EndFrame() { text_->EndFrame(); }

  private:
    // A corner of a quad: its pixel, its atlas texel, and colour and outline (both drawn flat).
    struct QuadVertex {
        float x, y, u, v;
        glm::vec4 color, outline;
    };
    // A countdown ring, drawn with its own program between the batches.
    struct Ring {
        glm::vec4 corners, color;
        glm::vec2 halfSize;
        float radius, amount;
    };
    // The programs, each as cheap as its quads allow (a software rasterizer runs every line of
    // one at every pixel covered): plain quads read no texture; plain texts and corners read
    // the atlas's coverage, faint ones leaving out what would barely show; outlined texts mix
    // their outline under the glyphs.
    enum class Pass { Solid, Coverage, FaintCoverage, Outlined, Ring };
    // Quads drawn in one call, in order (or the ring `ring`), with the rectangle each covers.
    struct Run {
        Pass pass = Pass::Solid;
        std::vector<QuadVertex> vertices;
        std::vector<glm::vec4> boxes;
        int ring = -1;
        size_t first = 0;  // its first quad in the frame's buffer
    };
    struct RingShader {
        GLuint program = 0;
        GLint screen = -1, rect = -1, center = -1, color = -1, halfSize = -1, radius = -1;
        GLint radialAmount = -1;
    };
    // The ring's program, rounded or not; built on first use, nullptr when it does not compile.
    const RingShader* RingProgram(bool rounded);
    // The colour with the veil mixed in, clamped first, as the framebuffer would have clamped it.
    glm::vec4 Veiled(const glm::vec4& color) const;
    // Rows v0 to v1 of a corner's mask (texels from the outer corner): clear before `shaded`,
    // partly covered from there, fully covered from `solid` on.
    struct CornerBand {
        int v0, v1, shaded, solid;
    };
    // A quarter disc of `radius` pixels in the atlas, its coverage per pixel, and its bands.
    // Only the part of a corner its arc crosses reads the mask: a software rasterizer pays for
    // every pixel a textured quad covers, and most of a corner is clear or full.
    struct Corner {
        UiAtlas::Region region;
        std::vector<CornerBand> bands;
    };
    // Nothing when the atlas is full.
    const Corner* CornerMask(int radius);
    // A corner with its outer point at (ox, oy), running sx, sy (each 1 or -1) inwards.
    void PaintCorner(const Corner& corner, int radius, float ox, float oy, float sx, float sy,
                     const glm::vec4& color);

    // Gathers the list's quads and rings; false when the atlas ran out of room.
    bool Gather(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil);
    // Pixels x0, y0 to x1, y1, atlas texels u0, v0 to u1, v1.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const glm::vec4& color, const glm::vec4& outline = glm::vec4(0.0f));
    // The run a quad of `pass` covering `box` joins: the last one of its pass that nothing drawn
    // after it overlaps (what does not overlap may be drawn in either order), else a new one.
    Run& RunFor(Pass pass, const glm::vec4& box);
    Run& NewRun(Pass pass);
    void AddSolid(float x0, float y0, float x1, float y1, const glm::vec4& color);
    void PaintRect(const Rect& r, const glm::vec4& color, float radius,
                   glm::vec4 fill = glm::vec4(0, 0, 1, 1));
    void PaintRounded(const glm::vec4& corners, const glm::vec4& color, int radius);
    void PaintRing(const Rect& r, const glm::vec4& color, float radius, float amount);
    // How a text in box r is rendered: the size it is fitted to, its wrap width, outline and
    // lines' alignment (what the text cache keys it by).
    struct TextLook {
        int pixelSize = 0, wrap = 0, outline = 0, column = 0;
    };
    TextLook LookOf(const std::string& text, const Rect& r, int pixelSize, bool bold, int alignment,
                    bool bestFit, int minSize, const glm::vec4& outline, bool wrapLines);
    void PaintText(const std::string& text, const Rect& r, int pixelSize, bool bold, int alignment,
                   const glm::vec4& color, bool bestFit, int minSize, const glm::vec4& outline,
                   bool wrapLines);
    void Submit();
    // Keeps the texts of the pages shown next (see PageStack) in the atlas, rendering one it
    // lacks in a frame that rendered none of its own: a page turned to then finds its texts
    // ready, and turning it costs no more than any other frame.
    void PrepareNextPage(World& world);

    std::string error_;
    struct BatchProgram {
        GLuint program = 0;
        GLint screen = -1;
    };
    std::array<BatchProgram, 4> batchPrograms_;  // by Pass, all but Ring
    std::array<RingShader, 2> rings_;
    GLuint vao_ = 0, vbo_ = 0;                           // the unit square
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;  // the frame's quads
    size_t batchCapacity_ = 0, indexCapacity_ = 0;       // quads the buffers hold
    std::vector<QuadVertex> vertices_;                   // every run's, in order, as they are sent
    std::vector<Ring> ringList_;
    std::vector<Run> runs_;  // the first runCount_ are this frame's; the rest keep their storage
    size_t runCount_ = 0;
    std::unique_ptr<UiAtlas> atlas_;
    std::map<int, Corner> cornerMasks_;
    bool atlasFull_ = false;
    std::unique_ptr<TextCache> text_;
    int width_ = 1, height_ = 1;
    glm::vec4 veil_{0.0f};
    // A text of the next page, as it was fitted to its box (in drawable pixels).
    struct NextLook {
        const Text* graphic;
        std::string text;
        Rect box;
        int pixelSize, minSize;
        TextLook look;
    };
    std::vector<NextLook> nextLooks_;
};

}  // namespace calcora
