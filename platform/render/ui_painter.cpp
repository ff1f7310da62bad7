/*
 * Turns the frame's list of interface items into textured and plain quads and draws them in few
 * calls. Prepare walks the items through Gather, which fills the atlas with texts and corner masks
 * and sorts the quads into runs of one shader each; Draw then uploads the runs and issues them in
 * order. Prepare must come before Draw, since Draw only replays what was gathered. Gathering
 * starts over when the atlas is full, because clearing or growing it moves the regions the quads
 * refer to. Time left over in a frame goes to the texts of the next page.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/text_fit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/page_stack.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/world.h"

namespace calcora {

namespace {

// The unit square as a strip: the countdown ring's quad, and the frame target's.
constexpr float kUnitSquare[] = {0, 0, 1, 0, 0, 1, 1, 1};

// Positions arrive in drawable pixels with y downwards and are turned into clip space here: on a
// screen 1280 wide, x = 640 becomes 0 and x = 1280 becomes 1. The colours are flat because a
// quad's four corners carry the same ones.
const char* kBatchVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// Red is the coverage (a text's glyphs, a corner's disc); for an outlined text green is the
// outline's, laid under the glyphs. What would be drawn at an alpha of 0.003 or less is left
// out. Only a faint colour needs the test: at an alpha of kFaintAlpha or more every texel but
// zero comes out above it, and a zero texel blends to exactly what is beneath. Without it a
// software rasterizer shades a textured pixel in about two thirds of the time.
const char* kCoverageFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

const char* kFaintCoverageFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * texture(uAtlas, vUv).r;
    if (alpha <= 0.003) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// 0.003 is less than 0.8 / 255, a texel of 1 at this alpha.
constexpr float kFaintAlpha = 0.8f;

// Puts the glyphs over their outline in one pass. The sum is divided by alpha because blending
// multiplies by alpha again: glyph coverage 0.5 over a full opaque outline gives under = 0.5,
// alpha = 1 and an even mix of both colours. The discard also keeps the division away from zero.
const char* kOutlinedFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vOutline;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec2 coverage = texture(uAtlas, vUv).rg;
    float text = vColor.a * coverage.r;
    float under = vOutline.a * coverage.g * (1.0 - text);
    float alpha = text + under;
    if (alpha <= 0.003) discard;
    fragColor = vec4((vColor.rgb * text + vOutline.rgb * under) / alpha, alpha);
}
)";

const char* kSolidFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Stretches the unit square over uRect and passes on the distance in pixels from uCenter, from
// which the fragment shader takes both the angle and the distance to the rounded edge.
const char* kRingVertex = R"(#version 300 es
layout(location = 0) in vec2 aAnchor;
uniform vec2 uScreen;
uniform vec4 uRect;
uniform vec2 uCenter;
out vec2 vLocal;
void main() {
    vec2 position = mix(uRect.xy, uRect.zw, aAnchor);
    vLocal = position - uCenter;
    gl_Position = vec4(position.x / uScreen.x * 2.0 - 1.0, 1.0 - position.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// ROUNDED works a rounded button's corner out per pixel.
const char* kRingFragment = R"(
precision mediump float;
in vec2 vLocal;
uniform vec4 uColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uRadialAmount;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
#ifdef ROUNDED
    vec2 q = abs(vLocal) - uHalfSize + vec2(uRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
    // Clockwise from the top, as a countdown ring empties.
    float angle = atan(vLocal.x, -vLocal.y);
    float t = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
    if (t > uRadialAmount) discard;
#ifdef ROUNDED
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
    // A control changes just the graphic it names as its target; another graphic on the same
    // object keeps its own colour. Being unavailable is tested first, so it wins over being
    // pressed.
    if (const Selectable* s = g->GetComponent<Selectable>(); s && s->targetGraphic == g) {
        if (!s->IsInteractable()) {
            color = glm::vec4(glm::vec3(color) * 0.6f + 0.25f, color.a * 0.7f);
        } else if (s->pressed()) {
            color = glm::vec4(glm::vec3(color) * 0.8f, color.a);
        }
    }
    // The tint comes last, so it multiplies the faded or darkened colour, alpha included.
    if (const auto* image = dynamic_cast<const Image*>(g); image && image->sprite)
        color *= image->sprite->tint;
    return color;
}

// A font size in canvas units as pixels of the drawable, sy of them to a screen pixel.
int FontPixels(int canvasUnits, const UiDrawItem& item, float sy) {
    return static_cast<int>(std::round(canvasUnits * item.scale.y * sy));
}

}  // namespace

// Needs a current GL context, as buffers, programs and the atlas are made here. The first
// failure's text is left in error_, and construction goes on after it.
UiPainter::UiPainter() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kUnitSquare, kUnitSquare, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // The vertex array remembers its element buffer, so binding it while batchVao_ is bound is
    // what lets Submit draw without binding the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    const struct {
        GLint size;
        size_t offset;
    } attributes[] = {{2, offsetof(QuadVertex, x)},
                      {2, offsetof(QuadVertex, u)},
                      {4, offsetof(QuadVertex, color)},
                      {4, offsetof(QuadVertex, outline)}};
    // The index is the shader's location number, so the table's order has to match the layout
    // lines of kBatchVertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    // Submit picks a program by the number of its Pass, so this order must stay that of the Pass
    // values.
    const char* fragments[] = {kSolidFragment, kCoverageFragment, kFaintCoverageFragment,
                               kOutlinedFragment};
    for (size_t i = 0; i < batchPrograms_.size(); ++i) {
        BatchProgram& b = batchPrograms_[i];
        b.program = gl::BuildProgram(kBatchVertex, fragments[i], error_);
        if (!b.program) continue;
        b.screen = glGetUniformLocation(b.program, "uScreen");
        glUseProgram(b.program);
        // The solid shader samples nothing and has no such uniform, which gives -1. For the others
        // texture unit 0 is set once and stays with the program.
        if (const GLint atlas = glGetUniformLocation(b.program, "uAtlas"); atlas >= 0)
            glUniform1i(atlas, 0);
    }
    atlas_ = std::make_unique<UiAtlas>();
    text_ = std::make_unique<TextCache>(*atlas_);
    if (!text_->ok() && error_.empty()) error_ = "DejaVu Sans not found";
}

UiPainter::~UiPainter() {
    // The text cache works on a reference to the atlas, so it has to go first.
    text_.reset();
    atlas_.reset();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &batchVbo_);
    glDeleteBuffers(1, &batchIbo_);
    glDeleteVertexArrays(1, &batchVao_);
    for (const BatchProgram& b : batchPrograms_) glDeleteProgram(b.program);
    for (const RingShader& shader : rings_) glDeleteProgram(shader.program);
}

// Builds a ring shader when a ring first needs it and reuses it from then on. The version line
// must open the source, so it is joined on before the ROUNDED define and the shared body.
const UiPainter::RingShader* UiPainter::RingProgram(bool rounded) {
    RingShader& shader = rings_[rounded ? 1 : 0];
    if (shader.program) return &shader;
    std::string fragment = "#version 300 es\n";
    if (rounded) fragment += "#define ROUNDED\n";
    fragment += kRingFragment;
    shader.program = gl::BuildProgram(kRingVertex, fragment.c_str(), error_);
    if (!shader.program) return nullptr;
    auto at = [&](const char* name) { return glGetUniformLocation(shader.program, name); };
    shader.screen = at("uScreen");
    shader.rect = at("uRect");
    shader.center = at("uCenter");
    shader.color = at("uColor");
    // Without ROUNDED the shader does not use the half size and radius, so these locations may be
    // -1; Submit sets them for rounded rings alone.
    shader.halfSize = at("uHalfSize");
    shader.radius = at("uRadius");
    shader.radialAmount = at("uRadialAmount");
    return &shader;
}

// Alpha stays as it is because veiling a blended pixel equals blending a veiled colour onto a
// veiled background. White under a black veil of alpha 0.6 becomes a grey of 0.4, still at its own
// alpha.
glm::vec4 UiPainter::Veiled(const glm::vec4& color) const {
    // The colour is the same over the rectangle, so the veil is mixed in here, once, rather than
    // at every pixel.
    const glm::vec3 shown =
        glm::mix(glm::clamp(glm::vec3(color), 0.0f, 1.0f), glm::vec3(veil_), veil_.a);
    return {shown, color.a};
}

// Masks are made once for each radius and show the top left corner; PaintCorner mirrors them for
// the other three. The pointer holds until Prepare clears the masks. Null means the atlas has no
// room.
const UiPainter::Corner* UiPainter::CornerMask(int radius) {
    if (auto it = cornerMasks_.find(radius); it != cornerMasks_.end()) return &it->second;
    if (atlasFull_) return nullptr;
    // Coverage of each pixel by the disc around the arc's centre at (radius, radius), measured
    // at the pixel's middle and spread over one pixel, as the edge of a shape is smoothed.
    const auto side = static_cast<size_t>(radius);
    // Two bytes a texel, as the atlas takes them. The second, the outline's channel, stays zero
    // because corners have none.
    std::vector<uint8_t> coverage(side * side * 2);
    auto at = [&](int x, int y) -> uint8_t& {
        return coverage[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 2];
    };
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            const float dx = static_cast<float>(radius) - (static_cast<float>(x) + 0.5f);
            const float dy = static_cast<float>(radius) - (static_cast<float>(y) + 0.5f);
            // For radius 8 the outermost pixel is about 10.6 from the centre and gets 0; the one
            // at x = 0, y = 7 is about 7.52 away and gets 0.98, stored as 251.
            const float c =
                std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            at(x, y) = static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    }
    const std::optional<UiAtlas::Region> region = atlas_->Add(radius, radius, coverage.data());
    if (!region) {
        // Remembered so that further corners are not tried in this attempt; Gather sees it and
        // gives up, and Prepare clears it before the next attempt.
        atlasFull_ = true;
        return nullptr;
    }
    Corner corner{*region, {}};
    // A pixel whose middle lies on a band's or a span's edge may fall to either side of it but
    // reads the texel past the edge: each band and span is judged a texel wider than it is.
    const int rows = std::max(2, (radius + 3) / 4);
    // Cuts the mask into horizontal bands so that its empty part is not drawn and its full part
    // needs no texture. Radius 8 gives bands two rows high, radius 16 bands of four.
    for (int v0 = 0; v0 < radius; v0 += rows) {
        const int v1 = std::min(radius, v0 + rows);
        int clear = radius, partly = 0;
        for (int y = std::max(0, v0 - 1); y < std::min(radius, v1 + 1); ++y) {
            int firstShown = 0;
            while (firstShown < radius && at(firstShown, y) == 0) ++firstShown;
            int firstFull = radius;
            while (firstFull > 0 && at(firstFull - 1, y) == 255) --firstFull;
            // A column may be skipped only if it is empty in each of the rows looked at, and drawn
            // solid only if it is full in each: hence the smallest start and the largest end.
            clear = std::min(clear, firstShown);
            partly = std::max(partly, firstFull);
        }
        // For radius 8 the rows 0 to 2 give the first band clear = 2 and partly = 8, so columns 1
        // to 8 are sampled and none is solid. The last band samples columns 0 to 2 and fills 2 to
        // 8.
        corner.bands.push_back(
            {v0, v1, std::max(0, clear - 1), std::min(radius, std::max(partly + 1, clear))});
    }
    return &cornerMasks_.emplace(radius, std::move(corner)).first->second;
}

// The point (ox, oy) is the corner's outer tip, and sx and sy are 1 or -1 for the direction
// towards the arc's centre. With sx = -1 and ox = 300, mask column 2 lands at x = 298.
void UiPainter::PaintCorner(const Corner& corner, int radius, float ox, float oy, float sx,
                            float sy, const glm::vec4& color) {
    const auto mx = static_cast<float>(corner.region.x), my = static_cast<float>(corner.region.y);
    const auto r = static_cast<float>(radius);
    for (const CornerBand& band : corner.bands) {
        const auto v0 = static_cast<float>(band.v0), v1 = static_cast<float>(band.v1);
        const auto shaded = static_cast<float>(band.shaded), solid = static_cast<float>(band.solid);
        const float y0 = oy + sy * v0, y1 = oy + sy * v1;
        // The edges are passed unsorted here: a mirrored quad must keep each edge paired with its
        // own texel column and row.
        if (solid > shaded) {
            AddQuad(ox + sx * shaded, y0, ox + sx * solid, y1, mx + shaded, my + v0, mx + solid,
                    my + v1, color);
        }
        if (r > solid) {
            // AddSolid drops a rectangle whose edges are reversed, so mirrored ones are put in
            // order first.
            const float xa = ox + sx * solid, xb = ox + sx * r;
            AddSolid(std::min(xa, xb), std::min(y0, y1), std::max(xa, xb), std::max(y0, y1), color);
        }
    }
}

// Finds a run the quad can join without changing what covers what. It looks back from the newest
// run and may pass one of another shader only if the quad touches none of its boxes. So a button's
// plain background can join the solid run before a label that lies elsewhere. The quad goes to the
// end of the run it joins, so within that run it still lies on top.
UiPainter::Run& UiPainter::RunFor(Pass pass, const glm::vec4& box) {
    // How far back a quad may move: enough for a card's or a button's parts to share calls,
    // little enough that the frame's overlap tests stay cheap.
    constexpr size_t kMostRunsBack = 6, kMostQuadsPassed = 96;
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    auto overlaps = [&](const Run& run) {
        return std::any_of(run.boxes.begin(), run.boxes.end(), [&](const glm::vec4& b) {
            return box.x < b.z && b.x < box.z && box.y < b.w && b.y < box.w;
        });
    };
    size_t passed = 0;
    for (size_t back = 0; back < std::min(runCount_, kMostRunsBack); ++back) {
        Run& run = runs_[runCount_ - 1 - back];
        if (run.pass == pass && pass != Pass::Ring) return run;
        passed += run.boxes.size();
        // The limit is tested before the boxes are, so a quad is compared with at most 96 of them.
        if (passed > kMostQuadsPassed || overlaps(run)) break;
    }
    return NewRun(pass);
}

// Takes the next run in use order and empties it. Runs past runCount_ are left over from earlier
// gathers and are reused with the storage their vectors have.
UiPainter::Run& UiPainter::NewRun(Pass pass) {
    if (runCount_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[runCount_++];
    run.pass = pass;
    run.vertices.clear();
    run.boxes.clear();
    run.ring = -1;
    return run;
}

// Texture coordinates come in atlas texels and are divided by the atlas's present size, so quads
// made before it grows are no longer right and must be gathered again.
void UiPainter::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                        float v1, const glm::vec4& color, const glm::vec4& outline) {
    const float texelU = 1.0f / static_cast<float>(atlas_->width());
    const float texelV = 1.0f / static_cast<float>(atlas_->height());
    u0 *= texelU;
    v0 *= texelV;
    u1 *= texelU;
    v1 *= texelV;
    const glm::vec4 box(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    // An outline needs both channels whatever the colour. Without one, a colour below kFaintAlpha
    // takes the shader with the discard and a stronger one the cheaper shader.
    const Pass pass = outline.a > 0.0f         ? Pass::Outlined
                      : color.a >= kFaintAlpha ? Pass::Coverage
                                               : Pass::FaintCoverage;
    Run& run = RunFor(pass, box);
    run.boxes.push_back(box);
    // The order is top left, top right, bottom left, bottom right, which the indices made in
    // Submit count on.
    run.vertices.insert(run.vertices.end(), {{x0, y0, u0, v0, color, outline},
                                             {x1, y0, u1, v0, color, outline},
                                             {x0, y1, u0, v1, color, outline},
                                             {x1, y1, u1, v1, color, outline}});
}

void UiPainter::AddSolid(float x0, float y0, float x1, float y1, const glm::vec4& color) {
    // Callers may pass empty strips: a rounded bar exactly two radii high has nothing between its
    // upper and lower corners.
    if (x1 <= x0 || y1 <= y0) return;
    const glm::vec4 box(x0, y0, x1, y1);
    Run& run = RunFor(Pass::Solid, box);
    run.boxes.push_back(box);
    const glm::vec4 none(0.0f);
    run.vertices.insert(run.vertices.end(), {{x0, y0, 0, 0, color, none},
                                             {x1, y0, 0, 0, color, none},
                                             {x0, y1, 0, 0, color, none},
                                             {x1, y1, 0, 0, color, none}});
}

void UiPainter::PaintRect(const Rect& r, const glm::vec4& color, float radius, glm::vec4 fill) {
    if (color.a <= 0.003f) return;
    // fill: the part of the rect drawn, as fractions (x0, y0, x1, y1).
    const glm::vec4 corners(r.x + r.width * fill.x, r.y + r.height * fill.y, r.x + r.width * fill.z,
                            r.y + r.height * fill.w);
    // The corners of what is shown are rounded, so a bar that empties keeps its rounded end.
    const float shortest = std::min(corners.z - corners.x, corners.w - corners.y);
    // Two corners must fit along the shorter side. A bar 200 x 20 of radius 10, filled to 0.05, is
    // 10 wide and gets radius 5; at 0.005 it is 1 wide, the radius is 0 and it is drawn as a plain
    // rectangle.
    const int rounded = std::min(static_cast<int>(std::lround(radius)),
                                 static_cast<int>(std::floor(shortest * 0.5f)));
    if (rounded >= 1) {
        PaintRounded(corners, color, rounded);
        return;
    }
    AddSolid(corners.x, corners.y, corners.z, corners.w, Veiled(color));
}

void UiPainter::PaintRounded(const glm::vec4& c, const glm::vec4& color, int radius) {
    const Corner* corner = CornerMask(radius);
    // With no mask nothing is drawn at all; Gather then returns false because atlasFull_ is set.
    if (!corner) return;
    const glm::vec4 shown = Veiled(color);
    const float r = static_cast<float>(radius);
    // The column between the corners, full height, and the strips left and right of it.
    AddSolid(c.x + r, c.y, c.z - r, c.w, shown);
    // The pieces meet without overlapping, since a translucent colour laid down twice would show
    // as a darker or stronger patch.
    AddSolid(c.x, c.y + r, c.x + r, c.w - r, shown);
    AddSolid(c.z - r, c.y + r, c.z, c.w - r, shown);
    // Each corner's mask runs from its outer point to the centre of its arc.
    PaintCorner(*corner, radius, c.x, c.y, 1, 1, shown);
    PaintCorner(*corner, radius, c.z, c.y, -1, 1, shown);
    PaintCorner(*corner, radius, c.x, c.w, 1, -1, shown);
    PaintCorner(*corner, radius, c.z, c.w, -1, -1, shown);
}

// The ring's shape is worked out in its shader, so it is kept in ringList_ rather than as
// vertices; amount is the share of the turn shown, clockwise from the top.
void UiPainter::PaintRing(const Rect& r, const glm::vec4& color, float radius, float amount) {
    if (color.a <= 0.003f) return;
    // A radius beyond half the shorter side would make the shader's inner box negative.
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    const glm::vec4 box(r.x, r.y, r.x + r.width, r.y + r.height);
    ringList_.push_back({box, Veiled(color), {r.width * 0.5f, r.height * 0.5f}, radius, amount});
    // A run of its own, which what comes after may not pass where it overlaps the ring.
    Run& run = NewRun(Pass::Ring);
    // The run holds an index and one box but no vertices, so it takes no room in the shared buffer
    // and the box serves the overlap test.
    run.ring = static_cast<int>(ringList_.size()) - 1;
    run.boxes.push_back(box);
}

// Settles everything that decides how a text is rendered, apart from drawing it. PaintText and
// PrepareNextPage both ask here, so that a text prepared ahead is found again under the same
// values when its page is shown.
UiPainter::TextLook UiPainter::LookOf(const std::string& text, const Rect& r, int pixelSize,
                                      bool bold, int alignment, bool bestFit, int minSize,
                                      const glm::vec4& outline, bool wrapLines) {
    TextLook look;
    look.wrap = wrapLines ? static_cast<int>(r.width) : 0;
    // Alignment counts row by row, three columns to a row: 5 is row 1, column 2, the middle right.
    look.column = alignment % 3;
    look.pixelSize = bestFit ? FitText(text_->fonts(), text, {r.width, r.height}, pixelSize, bold,
                                       wrapLines, true, minSize, look.column)
                                   .pixelSize
                             : pixelSize;
    // The width follows the fitted size, not the one asked for: 40 pixels give 2.5, rounded to 3,
    // and 10 pixels give 0.6, rounded to 1. The minimum of 1 keeps small texts outlined.
    look.outline =
        outline.a > 0.0f ? std::max(1, static_cast<int>(std::lround(look.pixelSize / 16.0f))) : 0;
    return look;
}

void UiPainter::PaintText(const std::string& text, const Rect& r, int pixelSize, bool bold,
                          int alignment, const glm::vec4& color, bool bestFit, int minSize,
                          const glm::vec4& outline, bool wrapLines) {
    if (text.empty() || r.width <= 1.0f || color.a <= 0.003f) return;
    const int column = alignment % 3, row = alignment / 3;
    const TextLook look =
        LookOf(text, r, pixelSize, bold, alignment, bestFit, minSize, outline, wrapLines);
    const TextTexture* t =
        text_->Get(text, look.pixelSize, bold, look.wrap, look.outline, look.column);
    // Without a texture the text is left out; if the cache is full, Gather notices after this
    // item.
    if (!t) return;
    // The texture holds every line at the wrap width; a centred or right anchor moves the block.
    // An outlined texture has the outline's width to spare on every side.
    const int textWidth = t->width - 2 * t->outline, textHeight = t->height - 2 * t->outline;
    // Half the free width is added for each column: in a box at x = 100, 200 wide, a text of 80
    // starts at 100, 160 or 220. Rounding keeps texels on whole pixels, as the atlas is sampled
    // without smoothing. The outline's margin is then taken off so that the glyphs, not the
    // margin, are aligned.
    const float x = std::round(r.x + (r.width - textWidth) * (column * 0.5f)) - t->outline;
    const float y = std::round(r.y + (r.height - textHeight) * (row * 0.5f)) - t->outline;
    glm::vec4 under(0.0f);
    if (t->outline > 0) {
        // The outline's alpha is multiplied by the text's, so both fade together.
        under = glm::vec4(glm::vec3(Veiled(outline)), std::clamp(outline.a * color.a, 0.0f, 1.0f));
    }
    const glm::vec4 shown = Veiled(color);
    // A quad is drawn for each ink rectangle rather than for the whole texture. The same offset is
    // added to position and texel, so the parts stay in place.
    for (const TextTexture::Ink& ink : t->ink) {
        const auto ix = static_cast<float>(ink.x), iy = static_cast<float>(ink.y);
        const auto iw = static_cast<float>(ink.width), ih = static_cast<float>(ink.height);
        const float u = static_cast<float>(t->region.x) + ix;
        const float v = static_cast<float>(t->region.y) + iy;
        AddQuad(x + ix, y + iy, x + ix + iw, y + iy + ih, u, v, u + iw, v + ih, shown, under);
    }
}

// Looks from the topmost item down for a plain image covering the whole drawable. Gather mixes its
// colour into the items below and skips the image itself, so the painter never draws that large
// rectangle.
UiPainter::Veil UiPainter::FindVeil(World& world, const std::vector<UiDrawItem>& ui, int width,
                                    int height) {
    const float sx = static_cast<float>(width) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height) / std::max(1, world.screen().height);
    for (int i = static_cast<int>(ui.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = ui[static_cast<size_t>(i)];
        const auto* image = item.kind == UiDrawItem::Kind::Graphic
                                ? dynamic_cast<const Image*>(item.graphic)
                                : nullptr;
        // A partly filled or rounded image can leave pixels uncovered, so its colour may not be
        // mixed into everything beneath.
        if (!image || image->type == Image::Type::Filled || image->cornerRadius > 0.0f) continue;
        const Rect& r = item.screenRect;
        if (r.x * sx > 0.0f || r.y * sy > 0.0f || (r.x + r.width) * sx < width ||
            (r.y + r.height) * sy < height)
            continue;
        return {glm::clamp(ItemColor(item), 0.0f, 1.0f), i};
    }
    return {};
}

// Starts the lists afresh and turns each item into quads, in drawing order. False means a text or
// a corner found no room, and the lists are then incomplete.
bool UiPainter::Gather(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil) {
    ringList_.clear();
    runCount_ = 0;
    veil_ = veil.color;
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
            // From here on Veiled leaves colours as they are, apart from clamping them.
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
                // Alignment 3 is row 1, column 0: at the left, centred in height. The text starts
                // at half the row's height and may shrink towards 8 pixels to stay on its one
                // line.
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
            PaintText(text->text, r, FontPixels(text->fontSize, item, sy), text->bold,
                      static_cast<int>(text->alignment), color, text->bestFit,
                      FontPixels(text->minSize, item, sy), text->outlineColor, text->wrap);
        } else if (const auto* image = dynamic_cast<const Image*>(g)) {
            const float radius = image->cornerRadius * item.scale.y * sy;
            if (image->type == Image::Type::Filled) {
                const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
                if (image->fillMethod == Image::FillMethod::Horizontal) {
                    PaintRect(r, color, radius, {0, 0, f, 1});
                } else if (image->fillMethod == Image::FillMethod::Vertical) {
                    // Fills from the bottom up: an amount of 0.25 draws from 0.75 of the height
                    // down to 1.
                    PaintRect(r, color, radius, {0, 1 - f, 1, 1});
                } else {
                    PaintRing(r, color, radius, f);
                }
            } else {
                PaintRect(r, color, radius);
            }
        }
        // Stops at the first shortage, as going on would only prepare more for an atlas that
        // Prepare is about to clear, while it has attempts left.
        if (atlasFull_ || text_->full()) return false;
    }
    return true;
}

// Joins the runs into one vertex buffer, uploads it once and draws run by run, in the order that
// decides what lies on top.
void UiPainter::Submit() {
    vertices_.clear();
    for (size_t i = 0; i < runCount_; ++i) {
        Run& run = runs_[i];
        // Counted in quads: after a run of 3, the next starts at quad 3, which is index 18 and
        // byte 72 of the index buffer.
        run.first = vertices_.size() / 4;
        vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
    }
    const size_t quads = vertices_.size() / 4;
    if (quads > 0) {
        // The buffers only grow, so a frame writes into the storage it has rather than asking
        // the driver for new storage each time.
        glBindVertexArray(batchVao_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        if (quads > batchCapacity_) {
            // At least doubling keeps a slowly growing interface from asking for new storage in
            // each frame.
            batchCapacity_ = std::max(quads, batchCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(batchCapacity_ * 4 * sizeof(QuadVertex)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                        vertices_.data());
        if (quads > indexCapacity_) {
            // The indices depend on the number of quads alone, so they are sent again only when
            // there are too few. batchCapacity_ is at least quads by now, so one round is enough.
            indexCapacity_ = batchCapacity_;
            std::vector<GLuint> indices;
            indices.reserve(indexCapacity_ * 6);
            for (GLuint q = 0; q < indexCapacity_; ++q) {
                const GLuint v = q * 4;
                // Two triangles over the strip-ordered corners; quad 1 gives 4, 5, 6 and 5, 7, 6.
                indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                         GL_STATIC_DRAW);
        }
    }
    const glm::vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_->texture());
    for (size_t i = 0; i < runCount_; ++i) {
        const Run& run = runs_[i];
        if (run.pass != Pass::Ring) {
            const BatchProgram& b = batchPrograms_[static_cast<size_t>(run.pass)];
            glUseProgram(b.program);
            glUniform2f(b.screen, screen.x, screen.y);
            // Bound for each run because a ring before it leaves vao_ bound.
            glBindVertexArray(batchVao_);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.vertices.size() / 4 * 6),
                           GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(run.first * 6 * sizeof(GLuint)));
            continue;
        }
        if (run.ring < 0) continue;
        const Ring& ring = ringList_[static_cast<size_t>(run.ring)];
        const RingShader* shader = RingProgram(ring.radius > 0.0f);
        if (!shader) continue;
        glUseProgram(shader->program);
        glUniform2f(shader->screen, screen.x, screen.y);
        glUniform4fv(shader->rect, 1, glm::value_ptr(ring.corners));
        // The middle of the full rectangle, from which the angle is measured and to which the half
        // size relates.
        glUniform2f(shader->center, (ring.corners.x + ring.corners.z) * 0.5f,
                    (ring.corners.y + ring.corners.w) * 0.5f);
        glUniform4fv(shader->color, 1, glm::value_ptr(ring.color));
        if (ring.radius > 0.0f) {
            glUniform2fv(shader->halfSize, 1, glm::value_ptr(ring.halfSize));
            glUniform1f(shader->radius, ring.radius);
        }
        glUniform1f(shader->radialAmount, ring.amount);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

// Must run before Draw in a frame, since texels are written here and not there. The size is held
// to at least 1 because the shaders divide by it.
void UiPainter::Prepare(World& world, const std::vector<UiDrawItem>& ui, const Veil& veil,
                        int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // With no room left in the atlas it starts again with what this frame shows, and then in a
    // larger one (a large screen's texts).
    for (int attempt = 0; !Gather(world, ui, veil) && attempt < 4; ++attempt) {
        // The first retry clears the atlas at its present size, which is enough if old texts
        // filled it. The next three double one side each, so 1024 x 512 may become 1024 x 1024,
        // then 2048 x 1024. If it cannot grow, the frame keeps what was gathered.
        if (attempt > 0 && !atlas_->Grow()) break;
        atlas_->Clear();
        text_->Clear();
        // The masks hold regions of the atlas just cleared and would point at whatever is packed
        // there next.
        cornerMasks_.clear();
        atlasFull_ = false;
    }
    // Comes last, so this frame's own texts get their room in the atlas first.
    PrepareNextPage(world);
}

// Fits and renders the next page's texts a little in each frame, so that opening the page does not
// cost it all at once. A text is first fitted, which uses up the frame's share, and is rendered in
// a later frame.
void UiPainter::PrepareNextPage(World& world) {
    const float sx = static_cast<float>(width_) / std::max(1, world.screen().width);
    const float sy = static_cast<float>(height_) / std::max(1, world.screen().height);
    // A frame spends on them at most one fitting or one rendering, and nothing when it rendered
    // texts of its own. The texts fitted in the frames before keep their look while their box
    // and size stay.
    bool spent = text_->renderedThisFrame() > 0;
    std::vector<NextLook> looks;
    for (const UiDrawItem& item : NextPageTexts(world)) {
        // The cast is unchecked and relies on NextPageTexts listing nothing but texts.
        const auto& text = static_cast<const calcora::Text&>(*item.graphic);
        NextLook next{&text,
                      text.text,
                      {item.screenRect.x * sx, item.screenRect.y * sy, item.screenRect.width * sx,
                       item.screenRect.height * sy},
                      FontPixels(text.fontSize, item, sy),
                      FontPixels(text.minSize, item, sy),
                      {}};
        if (next.text.empty() || next.box.width <= 1.0f || item.alpha <= 0.003f) continue;
        // Position is not compared, as a page that slides moves its boxes without changing how the
        // texts in them are fitted.
        auto known = std::find_if(nextLooks_.begin(), nextLooks_.end(), [&](const NextLook& l) {
            return l.graphic == next.graphic && l.text == next.text &&
                   l.box.width == next.box.width && l.box.height == next.box.height &&
                   l.pixelSize == next.pixelSize && l.minSize == next.minSize;
        });
        if (known != nextLooks_.end()) {
            next.look = known->look;
        } else if (spent) {
            // Passed over for now and not added to looks, so a later frame finds it unknown and
            // fits it then. The loop goes on, because texts already known are still to be carried
            // over.
            continue;
        } else {
            next.look = LookOf(text.text, next.box, next.pixelSize, text.bold,
                               static_cast<int>(text.alignment), text.bestFit, next.minSize,
                               text.outlineColor, text.wrap);
            spent = true;
        }
        // The last argument says whether rendering is still allowed in this frame; a true answer
        // uses up the share for the texts after it.
        if (text_->Prepare(text.text, next.look.pixelSize, text.bold, next.look.wrap,
                           next.look.outline, next.look.column, !spent))
            spent = true;
        looks.push_back(std::move(next));
    }
    // Replacing the list forgets the texts that were not met this time, so it does not grow from
    // page to page.
    nextLooks_ = std::move(looks);
}

// Draws what Prepare gathered. Quads have no depth of their own and rely on order alone, hence no
// depth test, and colours are blended by their own alpha. Depth testing is left off afterwards, so
// a caller that needs it has to turn it on again.
void UiPainter::Draw() {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Submit();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace calcora
