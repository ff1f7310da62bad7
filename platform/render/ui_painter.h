#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/text_cache.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

class World;
struct UiDrawItem;

// Draws the canvases in screen space: panels, rounded panels, fills, rings and text.
//
// Written for a software rasterizer as much as for a GPU: it runs every line of a fragment
// shader at every pixel covered, so the plain inside of a rounded panel is drawn by the cheapest
// program and only its corners read a coverage mask; text and its outline come from one texture
// in one pass; and no buffer is written while drawing (a software rasterizer finishes all drawing
// queued before a write to a buffer it still reads), the rectangles being uniforms over static
// geometry.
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

    bool ok() const { return shaders_[0].program != 0 && text_->ok(); }
    const std::string& error() const { return error_; }
    // The unit square, corners at (0,0) and (1,1) in attribute 0, as a triangle strip.
    GLuint unitQuad() const { return vao_; }

    // The last full-screen layer of one plain colour, in a drawable of width x height pixels.
    static Veil FindVeil(World& world, const std::vector<UiDrawItem>& ui, int width, int height);
    // Draws the list over what is on screen; the items before the veil are dimmed by it.
    void Draw(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil, int width,
              int height);
    // Lets go of the texts this frame did not show.
    void EndFrame() { text_->EndFrame(); }

  private:
    // What a rectangle needs of its program; each mix is a program of its own.
    enum Feature { kTextured = 1, kRounded = 2, kRadial = 4, kOutlined = 8, kFeatureMixes = 16 };
    struct Shader {
        GLuint program = 0;
        GLint screen = -1, rect = -1, uvRect = -1, center = -1, inset = -1, color = -1;
        GLint halfSize = -1, radius = -1, radialAmount = -1, outlineColor = -1, outlineAlpha = -1;
    };
    // Built on first use; nullptr when it does not compile.
    const Shader* Program(int features);
    const Shader* Use(int features);
    // Sets the rectangle (x0, y0, x1, y1 in pixels) and the colour, with the veil mixed in.
    void SetRect(const Shader& shader, const glm::vec4& corners, const glm::vec4& color);
    // A quarter disc of `radius` pixels, its coverage per pixel; the outer corner at (0,0).
    GLuint CornerMask(int radius);

    void PaintRect(const Rect& r, const glm::vec4& color, float radius,
                   glm::vec4 fill = glm::vec4(0, 0, 1, 1));
    void PaintRounded(const glm::vec4& corners, const glm::vec4& color, int radius);
    void PaintRing(const Rect& r, const glm::vec4& color, float radius, float amount);
    void PaintText(const std::string& text, const Rect& r, int pixelSize, bool bold, int alignment,
                   const glm::vec4& color, bool bestFit, int minSize, const glm::vec4& outline,
                   bool wrapLines);

    std::string error_;
    std::array<Shader, kFeatureMixes> shaders_;
    const Shader* current_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0;
    std::map<int, GLuint> cornerMasks_;
    std::unique_ptr<TextCache> text_;
    int width_ = 1, height_ = 1;
    glm::vec4 veil_{0.0f};
};

}  // namespace calcora
