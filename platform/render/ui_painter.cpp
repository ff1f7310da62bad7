#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/text_fit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A vertex of the static geometry: a point of the rectangle (0..1 across it), moved by `inset`
// times the corner radius, and its texture coordinate (0..1, spread over the uv rectangle).
struct UiVertex {
    float anchorX, anchorY;
    float insetX, insetY;
    float u, v;
};

// The unit square as a strip, then the inside of a rounded rectangle (the column between the
// corners and the strips left and right of it) and its four corners, as triangles. A corner's
// texture coordinate runs from its outer point (0,0) to the centre of its arc (1,1).
std::vector<UiVertex> UiGeometry() {
    std::vector<UiVertex> v = {
        {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 1}};
    // A quad from (ax0 + ix0 r, ay0 + iy0 r) to (ax1 + ix1 r, ay1 + iy1 r), uv from the insets.
    auto quad = [&](float ax0, float ix0, float ay0, float iy0, float ax1, float ix1, float ay1,
                    float iy1) {
        const UiVertex a{ax0, ay0, ix0, iy0, std::abs(ix0), std::abs(iy0)};
        const UiVertex b{ax1, ay0, ix1, iy0, std::abs(ix1), std::abs(iy0)};
        const UiVertex c{ax0, ay1, ix0, iy1, std::abs(ix0), std::abs(iy1)};
        const UiVertex d{ax1, ay1, ix1, iy1, std::abs(ix1), std::abs(iy1)};
        v.insert(v.end(), {a, b, c, b, d, c});
    };
    quad(0, 1, 0, 0, 1, -1, 1, 0);   // the column between the corners, full height
    quad(0, 0, 0, 1, 0, 1, 1, -1);   // the left strip
    quad(1, -1, 0, 1, 1, 0, 1, -1);  // the right strip
    quad(0, 0, 0, 0, 0, 1, 0, 1);    // top left corner
    quad(1, 0, 0, 0, 1, -1, 0, 1);   // top right
    quad(0, 0, 1, 0, 0, 1, 1, -1);   // bottom left
    quad(1, 0, 1, 0, 1, -1, 1, -1);  // bottom right
    return v;
}
constexpr GLint kQuadFirst = 0, kInsideFirst = 4, kInsideCount = 18;
constexpr GLint kCornersFirst = kInsideFirst + kInsideCount, kCornersCount = 24;

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aAnchor;
layout(location = 1) in vec2 aInset;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
uniform vec4 uRect;
uniform vec4 uUvRect;
uniform vec2 uCenter;
uniform float uInset;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vec2 position = mix(uRect.xy, uRect.zw, aAnchor) + aInset * uInset;
    vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
    vLocal = position - uCenter;
    gl_Position = vec4(position.x / uScreen.x * 2.0 - 1.0, 1.0 - position.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// TEXTURED: the texture's red channel is the coverage. OUTLINED: red is the text, green the
// text grown by the outline's width, laid under it. ROUNDED (only with RADIAL: a ring on a rounded
// button) works the corner out per pixel.
const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uRadialAmount;
uniform vec3 uOutlineColor;
uniform float uOutlineAlpha;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
#ifdef OUTLINED
    vec2 coverage = texture(uTexture, vUv).rg;
    float text = color.a * coverage.r;
    float under = uOutlineAlpha * coverage.g * (1.0 - text);
    color.a = text + under;
    color.rgb = (color.rgb * text + uOutlineColor * under) / max(color.a, 0.0001);
#elif defined(TEXTURED)
    color.a *= texture(uTexture, vUv).r;
#endif
#ifdef ROUNDED
    vec2 q = abs(vLocal) - uHalfSize + vec2(uRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#ifdef RADIAL
    // Clockwise from the top, as a countdown ring empties.
    float angle = atan(vLocal.x, -vLocal.y);
    float t = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
    if (t > uRadialAmount) discard;
#endif
#if defined(TEXTURED) || defined(ROUNDED) || defined(OUTLINED)
    if (color.a <= 0.003) discard;
#endif
    fragColor = color;
}
)";

// The colour a graphic is drawn in: its own with the item's alpha, and the state of a control
// it shows: pressed is darker, unavailable is faded.
glm::vec4 ItemColor(const UiDrawItem& item) {
    const Graphic* g = item.graphic;
    glm::vec4 color = g->color;
    color.a = item.alpha;
    if (const Selectable* s = g->GetComponent<Selectable>(); s && s->targetGraphic == g) {
        if (!s->IsInteractable()) {
            color = glm::vec4(glm::vec3(color) * 0.6f + 0.25f, color.a * 0.7f);
        } else if (s->pressed()) {
            color = glm::vec4(glm::vec3(color) * 0.8f, color.a);
        }
    }
    if (const auto* image = dynamic_cast<const Image*>(g); image && image->sprite)
        color *= image->sprite->tint;
    return color;
}

}  // namespace

UiPainter::UiPainter() {
    const std::vector<UiVertex> geometry = UiGeometry();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.size() * sizeof(UiVertex)),
                 geometry.data(), GL_STATIC_DRAW);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(attribute * 2 * sizeof(float)));
    }
    glBindVertexArray(0);
    text_ = std::make_unique<TextCache>();
    Program(0);
    if (!text_->ok() && error_.empty()) error_ = "DejaVu Sans not found";
}

UiPainter::~UiPainter() {
    text_.reset();
    for (auto& [radius, texture] : cornerMasks_) glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (const Shader& shader : shaders_) glDeleteProgram(shader.program);
}

const UiPainter::Shader* UiPainter::Program(int features) {
    Shader& shader = shaders_[static_cast<size_t>(features)];
    if (shader.program) return &shader;
    std::string fragment = "#version 300 es\n";
    if (features & kTextured) fragment += "#define TEXTURED\n";
    if (features & kOutlined) fragment += "#define OUTLINED\n";
    if (features & kRounded) fragment += "#define ROUNDED\n";
    if (features & kRadial) fragment += "#define RADIAL\n";
    fragment += kUiFragment;
    shader.program = gl::BuildProgram(kUiVertex, fragment.c_str(), error_);
    if (!shader.program) return nullptr;
    auto at = [&](const char* name) { return glGetUniformLocation(shader.program, name); };
    shader.screen = at("uScreen");
    shader.rect = at("uRect");
    shader.uvRect = at("uUvRect");
    shader.center = at("uCenter");
    shader.inset = at("uInset");
    shader.color = at("uColor");
    shader.halfSize = at("uHalfSize");
    shader.radius = at("uRadius");
    shader.radialAmount = at("uRadialAmount");
    shader.outlineColor = at("uOutlineColor");
    shader.outlineAlpha = at("uOutlineAlpha");
    return &shader;
}

const UiPainter::Shader* UiPainter::Use(int features) {
    const Shader* shader = Program(features);
    if (!shader) return nullptr;
    if (shader != current_) {
        current_ = shader;
        glUseProgram(shader->program);
        glUniform2f(shader->screen, static_cast<float>(width_), static_cast<float>(height_));
    }
    return shader;
}

void UiPainter::SetRect(const Shader& shader, const glm::vec4& corners, const glm::vec4& color) {
    glUniform4fv(shader.rect, 1, glm::value_ptr(corners));
    glUniform2f(shader.center, (corners.x + corners.z) * 0.5f, (corners.y + corners.w) * 0.5f);
    // The colour is the same over the rectangle, so the veil is mixed in here, once, rather than
    // at every pixel; clamped first, as the framebuffer would have clamped it.
    const glm::vec3 shown =
        glm::mix(glm::clamp(glm::vec3(color), 0.0f, 1.0f), glm::vec3(veil_), veil_.a);
    glUniform4f(shader.color, shown.r, shown.g, shown.b, color.a);
}

GLuint UiPainter::CornerMask(int radius) {
    if (auto it = cornerMasks_.find(radius); it != cornerMasks_.end()) return it->second;
    // Coverage of each pixel by the disc around the arc's centre at (radius, radius), measured
    // at the pixel's middle and spread over one pixel, as the edge of a shape is smoothed.
    std::vector<uint8_t> coverage(static_cast<size_t>(radius) * static_cast<size_t>(radius));
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            const float dx = static_cast<float>(radius) - (static_cast<float>(x) + 0.5f);
            const float dy = static_cast<float>(radius) - (static_cast<float>(y) + 0.5f);
            const float c =
                std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            coverage[static_cast<size_t>(y * radius + x)] =
                static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    }
    const GLuint texture = gl::PixelTexture(radius, radius, 1, coverage.data());
    cornerMasks_.emplace(radius, texture);
    return texture;
}

void UiPainter::PaintRect(const Rect& r, const glm::vec4& color, float radius, glm::vec4 fill) {
    if (color.a <= 0.003f) return;
    // fill: the part of the rect drawn, as fractions (x0, y0, x1, y1).
    const glm::vec4 corners(r.x + r.width * fill.x, r.y + r.height * fill.y, r.x + r.width * fill.z,
                            r.y + r.height * fill.w);
    // The corners of what is shown are rounded, so a bar that empties keeps its rounded end.
    const float shortest = std::min(corners.z - corners.x, corners.w - corners.y);
    const int rounded = std::min(static_cast<int>(std::lround(radius)),
                                 static_cast<int>(std::floor(shortest * 0.5f)));
    if (rounded >= 1) {
        PaintRounded(corners, color, rounded);
        return;
    }
    const Shader* shader = Use(0);
    if (!shader) return;
    SetRect(*shader, corners, color);
    glDrawArrays(GL_TRIANGLE_STRIP, kQuadFirst, 4);
}

void UiPainter::PaintRounded(const glm::vec4& corners, const glm::vec4& color, int radius) {
    const Shader* inside = Use(0);
    if (!inside) return;
    SetRect(*inside, corners, color);
    glUniform1f(inside->inset, static_cast<float>(radius));
    glDrawArrays(GL_TRIANGLES, kInsideFirst, kInsideCount);
    const Shader* edge = Use(kTextured);
    if (!edge) return;
    SetRect(*edge, corners, color);
    glUniform1f(edge->inset, static_cast<float>(radius));
    glUniform4f(edge->uvRect, 0, 0, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, CornerMask(radius));
    glDrawArrays(GL_TRIANGLES, kCornersFirst, kCornersCount);
}

void UiPainter::PaintRing(const Rect& r, const glm::vec4& color, float radius, float amount) {
    if (color.a <= 0.003f) return;
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    const Shader* shader = Use(kRadial | (radius > 0.0f ? kRounded : 0));
    if (!shader) return;
    SetRect(*shader, {r.x, r.y, r.x + r.width, r.y + r.height}, color);
    if (radius > 0.0f) {
        glUniform2f(shader->halfSize, r.width * 0.5f, r.height * 0.5f);
        glUniform1f(shader->radius, radius);
    }
    glUniform1f(shader->radialAmount, amount);
    glDrawArrays(GL_TRIANGLE_STRIP, kQuadFirst, 4);
}

void UiPainter::PaintText(const std::string& text, const Rect& r, int pixelSize, bool bold,
                          int alignment, const glm::vec4& color, bool bestFit, int minSize,
                          const glm::vec4& outline, bool wrapLines) {
    if (text.empty() || r.width <= 1.0f || color.a <= 0.003f) return;
    const int wrap = wrapLines ? static_cast<int>(r.width) : 0;
    if (bestFit) {
        pixelSize =
            FitText(*text_, text, {r.width, r.height}, pixelSize, bold, wrapLines, true, minSize)
                .pixelSize;
    }
    const int outlineWidth =
        outline.a > 0.0f ? std::max(1, static_cast<int>(std::lround(pixelSize / 16.0f))) : 0;
    const int column = alignment % 3, row = alignment / 3;
    const TextTexture* t = text_->Get(text, pixelSize, bold, wrap, outlineWidth, column);
    if (!t) return;
    // The texture holds every line at the wrap width; a centred or right anchor moves the block.
    // An outlined texture has the outline's width to spare on every side.
    const int textWidth = t->width - 2 * t->outline, textHeight = t->height - 2 * t->outline;
    const float x = std::round(r.x + (r.width - textWidth) * (column * 0.5f)) - t->outline;
    const float y = std::round(r.y + (r.height - textHeight) * (row * 0.5f)) - t->outline;
    const Shader* shader = Use(t->outline > 0 ? kOutlined : kTextured);
    if (!shader) return;
    SetRect(*shader, {x, y, x + t->width, y + t->height}, color);
    glUniform4f(shader->uvRect, 0, 0, 1, 1);
    if (t->outline > 0) {
        const glm::vec3 under =
            glm::mix(glm::clamp(glm::vec3(outline), 0.0f, 1.0f), glm::vec3(veil_), veil_.a);
        glUniform3fv(shader->outlineColor, 1, glm::value_ptr(under));
        glUniform1f(shader->outlineAlpha, std::clamp(outline.a * color.a, 0.0f, 1.0f));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glDrawArrays(GL_TRIANGLE_STRIP, kQuadFirst, 4);
}

UiPainter::Veil UiPainter::FindVeil(World& world, const std::vector<UiDrawItem>& ui, int width,
                                    int height) {
    const float sx = static_cast<float>(width) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height) / std::max(1, world.screen().height);
    for (int i = static_cast<int>(ui.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = ui[static_cast<size_t>(i)];
        const auto* image = item.kind == UiDrawItem::Kind::Graphic
                                ? dynamic_cast<const Image*>(item.graphic)
                                : nullptr;
        if (!image || image->type == Image::Type::Filled || image->cornerRadius > 0.0f) continue;
        const Rect& r = item.screenRect;
        if (r.x * sx > 0.0f || r.y * sy > 0.0f || (r.x + r.width) * sx < width ||
            (r.y + r.height) * sy < height)
            continue;
        return {glm::clamp(ItemColor(item), 0.0f, 1.0f), i};
    }
    return {};
}

void UiPainter::Draw(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil, int width,
                     int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    veil_ = veil.color;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each rectangle picks its program; the screen size is set again as one is taken up.
    current_ = nullptr;
    glBindVertexArray(vao_);
    // The layout is in the World's screen pixels; the drawable may be larger on high-DPI screens.
    const float sx = static_cast<float>(width_) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height_) / std::max(1, world.screen().height);
    auto toPixels = [&](const Rect& r) {
        return Rect{r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    };

    for (int i = 0; i < static_cast<int>(ui.size()); ++i) {
        const UiDrawItem& item = ui[static_cast<size_t>(i)];
        // The veil is already in everything drawn before it; what comes after is drawn clear.
        if (i == veil.index) {
            veil_ = glm::vec4(0.0f);
            continue;
        }
        const Rect r = toPixels(item.screenRect);
        if (item.kind == UiDrawItem::Kind::DropdownList) {
            const Dropdown& d = *item.dropdown;
            for (int row = 0; row < static_cast<int>(d.options.size()); ++row) {
                const Rect at = toPixels(d.OptionScreenRect(row));
                const bool chosen = row == d.value();
                PaintRect(at, chosen ? glm::vec4(0.85f, 0.92f, 1.0f, 1) : glm::vec4(1, 1, 1, 1),
                          6.0f * sy);
                PaintText(d.options[static_cast<size_t>(row)],
                          {at.x + 12 * sx, at.y, at.width - 24 * sx, at.height},
                          static_cast<int>(at.height * 0.5f), false, 3, {0.15f, 0.17f, 0.25f, 1},
                          true, 8, {}, false);
            }
            continue;
        }
        const Graphic* g = item.graphic;
        const glm::vec4 color = ItemColor(item);
        if (const auto* text = dynamic_cast<const calcora::Text*>(g)) {
            const int px = static_cast<int>(std::round(text->fontSize * item.scale.y * sy));
            PaintText(text->text, r, px, text->bold, static_cast<int>(text->alignment), color,
                      text->bestFit, static_cast<int>(text->minSize * item.scale.y * sy),
                      text->outlineColor, text->wrap);
        } else if (const auto* image = dynamic_cast<const Image*>(g)) {
            const float radius = image->cornerRadius * item.scale.y * sy;
            if (image->type == Image::Type::Filled) {
                const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
                if (image->fillMethod == Image::FillMethod::Horizontal) {
                    PaintRect(r, color, radius, {0, 0, f, 1});
                } else if (image->fillMethod == Image::FillMethod::Vertical) {
                    PaintRect(r, color, radius, {0, 1 - f, 1, 1});
                } else {
                    PaintRing(r, color, radius, f);
                }
            } else {
                PaintRect(r, color, radius);
            }
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace calcora
