#include "scenes/glyph_meshes.h"

#include <cmath>
#include <string>

#include "platform/mesh_data.h"
#include "platform/resources.h"

namespace calcora {

namespace {

constexpr float kGlyphHeight = 0.8f;
// Narrow enough that two digits at 0.8 scale sit side by side on a cube without touching.
constexpr float kGlyphWidth = 0.34f;
constexpr float kStroke = 0.09f;
constexpr float kThick = 0.05f;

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

}  // namespace

void RegisterGlyphMeshes(Resources& resources) {
    for (int d = 0; d < 10; ++d) resources.RegisterMesh("Digit" + std::to_string(d), Digit(d));
    const float z = kGlyphHeight * 0.5f - kStroke * 0.5f;
    MeshData point, colon, fractionBar, plus, minus, multiply, divide, equals;
    Dot(point, {0, -z});
    Dot(colon, {0, 0.2f});
    Dot(colon, {0, -0.2f});
    Stroke(fractionBar, {-0.4f, 0}, {0.4f, 0});
    Stroke(plus, {-0.28f, 0}, {0.28f, 0});
    Stroke(plus, {0, -0.28f}, {0, 0.28f});
    Stroke(minus, {-0.28f, 0}, {0.28f, 0});
    Stroke(multiply, {-0.22f, -0.22f}, {0.22f, 0.22f});
    Stroke(multiply, {-0.22f, 0.22f}, {0.22f, -0.22f});
    Stroke(divide, {-0.28f, 0}, {0.28f, 0});
    Dot(divide, {0, 0.2f}, 0.13f);
    Dot(divide, {0, -0.2f}, 0.13f);
    Stroke(equals, {-0.28f, 0.1f}, {0.28f, 0.1f});
    Stroke(equals, {-0.28f, -0.1f}, {0.28f, -0.1f});
    resources.RegisterMesh("Point", std::move(point));
    resources.RegisterMesh("Colon", std::move(colon));
    resources.RegisterMesh("FractionBar", std::move(fractionBar));
    resources.RegisterMesh("Plus", std::move(plus));
    // The content names the same shapes two ways.
    resources.RegisterMesh("Dash", minus);
    resources.RegisterMesh("Minus", std::move(minus));
    resources.RegisterMesh("Times", multiply);
    resources.RegisterMesh("Multiply", std::move(multiply));
    resources.RegisterMesh("Divide", std::move(divide));
    resources.RegisterMesh("Equals", std::move(equals));
}

}  // namespace calcora
