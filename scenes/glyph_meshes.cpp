#include "scenes/glyph_meshes.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/glyph_metrics.h"
#include "platform/mesh_data.h"
#include "platform/resources.h"

namespace calcora {

namespace {

constexpr float kGlyphHeight = glyph::kHeight;
// Narrow enough that two digits at 0.8 scale sit side by side on a cube without touching.
constexpr float kGlyphWidth = glyph::kDigitWidth;
constexpr float kStroke = 0.09f;
constexpr float kThick = 0.05f;
constexpr float kPointDiameter = glyph::kPointDiameter;

// A stroke from a to b in the glyph plane (x right, z up the glyph), lying on y = 0.
void Stroke(MeshData& m, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 d = b - a;
    const float length = glm::length(d) + kStroke;
    const float angle = std::atan2(d.x, d.y);
    m.AddBox({mid.x, kThick * 0.5f, mid.y}, {kStroke, kThick, length},
             glm::angleAxis(angle, glm::vec3(0, 1, 0)));
}

void Dot(MeshData& m, glm::vec2 at, float size = 0.16f) {
    m.AddBox({at.x, kThick * 0.5f, at.y}, {size, kThick, size});
}

// A round dot: a flat twelve-sided slab. A square one at a small size reads as a stray stroke.
void RoundDot(MeshData& m, glm::vec2 at, float diameter) {
    constexpr int kSides = 12;
    const float r = diameter * 0.5f;
    auto rim = [&](int i, float y) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        return glm::vec3(at.x + r * std::cos(a), y, at.y + r * std::sin(a));
    };
    const glm::vec3 top(at.x, kThick, at.y);
    for (int i = 0; i < kSides; ++i) {
        m.AddTriangle(top, rim(i + 1, kThick), rim(i, kThick));
        m.AddQuad(rim(i, 0.0f), rim(i, kThick), rim(i + 1, kThick), rim(i + 1, 0.0f));
    }
}

MeshData Digit(int digit) {
    // Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
    // g middle.
    static const char* kSegments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                        "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const float x = kGlyphWidth * 0.5f - kStroke * 0.5f;
    const float z = kGlyphHeight * 0.5f - kStroke * 0.5f;
    MeshData m;
    for (const char* s = kSegments[digit]; *s; ++s) {
        switch (*s) {
            case 'a':
                Stroke(m, {-x, z}, {x, z});
                break;
            case 'b':
                Stroke(m, {x, z}, {x, 0});
                break;
            case 'c':
                Stroke(m, {x, 0}, {x, -z});
                break;
            case 'd':
                Stroke(m, {-x, -z}, {x, -z});
                break;
            case 'e':
                Stroke(m, {-x, 0}, {-x, -z});
                break;
            case 'f':
                Stroke(m, {-x, z}, {-x, 0});
                break;
            case 'g':
                Stroke(m, {-x, 0}, {x, 0});
                break;
        }
    }
    return m;
}

// Strokes and dots of the operators and marks, in the glyph plane.
struct Mark {
    std::vector<std::pair<glm::vec2, glm::vec2>> strokes;
    std::vector<glm::vec2> dots;
    float dotSize = 0.16f;
};

void RegisterMark(Resources& resources, const char* name, Mark mark) {
    resources.RegisterMesh(name, [mark = std::move(mark)] {
        MeshData m;
        for (const auto& [a, b] : mark.strokes) Stroke(m, a, b);
        for (const glm::vec2& at : mark.dots) Dot(m, at, mark.dotSize);
        return m;
    });
}

}  // namespace

void RegisterGlyphMeshes(Resources& resources) {
    for (int d = 0; d < 10; ++d) {
        resources.RegisterMesh("Digit" + std::to_string(d), [d] { return Digit(d); });
    }
    const Mark multiply{{{{-0.22f, -0.22f}, {0.22f, 0.22f}}, {{-0.22f, 0.22f}, {0.22f, -0.22f}}},
                        {}};
    // The decimal point sits on the digits' baseline, well over twice a stroke across, so that
    // at a cube's distance it still reads as a point and not as part of the digit beside it.
    resources.RegisterMesh("Point", [] {
        MeshData m;
        RoundDot(m, {0, -(kGlyphHeight - kPointDiameter) * 0.5f}, kPointDiameter);
        return m;
    });
    RegisterMark(resources, "Colon", {{}, {{0, 0.2f}, {0, -0.2f}}});
    resources.RegisterMesh("FractionBar", [] {
        MeshData m;
        m.AddBox({0, kThick * 0.5f, 0}, {glyph::kBarLength, kThick, glyph::kBarThickness});
        return m;
    });
    // A minus within a number takes a digit's width, so "-3" does not run into the 3.
    RegisterMark(resources, "Dash", {{{{-0.12f, 0}, {0.12f, 0}}}, {}});
    RegisterMark(resources, "Plus", {{{{-0.28f, 0}, {0.28f, 0}}, {{0, -0.28f}, {0, 0.28f}}}, {}});
    RegisterMark(resources, "Minus", {{{{-0.28f, 0}, {0.28f, 0}}}, {}});
    // The content names the same shape two ways.
    RegisterMark(resources, "Multiply", multiply);
    RegisterMark(resources, "Times", multiply);
    RegisterMark(resources, "Divide",
                 {{{{-0.28f, 0}, {0.28f, 0}}}, {{0, 0.2f}, {0, -0.2f}}, 0.13f});
    RegisterMark(resources, "Equals",
                 {{{{-0.28f, 0.1f}, {0.28f, 0.1f}}, {{-0.28f, -0.1f}, {0.28f, -0.1f}}}, {}});
}

}  // namespace calcora
