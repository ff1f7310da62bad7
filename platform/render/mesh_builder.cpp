/*
 * Builds triangle lists for a fixed set of named shapes and hands them out by name. Larger shapes
 * are composed from smaller ones, and they all end in AddTriangle, which appends three vertices
 * with a shared flat normal and leaves earlier geometry in place. Glyphs are thin boxes lying on y
 * = 0, made by Stroke and Dot. BuildAll fills the whole table on the first BuiltInMesh call, and
 * later calls only look names up.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>
#include <map>
#include <string>

namespace calcora {

// The normal follows the winding, so the order of the corners decides which side faces out.
// Vertices are not shared between triangles, which keeps every facet flat-shaded.
void MeshData::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has a zero cross product; dividing by its length would put NaN into
    // the normal, so it gets straight up instead.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
}

// Split along the a-c diagonal. The corners must run around the perimeter and lie in one plane, or
// the two halves cross or get different normals.
void MeshData::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshData::AddBox(glm::vec3 center, glm::vec3 size, glm::quat rotation) {
    const glm::vec3 h = size * 0.5f;
    // The corner is rotated about the box's own middle and only then moved, so center stays put
    // whatever the rotation.
    auto p = [&](float x, float y, float z) { return center + rotation * glm::vec3(x, y, z); };
    // Counter-clockwise seen from outside, in a +Z-forward, +Y-up, +X-right frame.
    AddQuad(p(-h.x, h.y, -h.z), p(-h.x, h.y, h.z), p(h.x, h.y, h.z), p(h.x, h.y, -h.z));  // top
    AddQuad(p(-h.x, -h.y, -h.z), p(h.x, -h.y, -h.z), p(h.x, -h.y, h.z),
            p(-h.x, -h.y, h.z));                                                          // bottom
    AddQuad(p(-h.x, -h.y, h.z), p(h.x, -h.y, h.z), p(h.x, h.y, h.z), p(-h.x, h.y, h.z));  // front
    AddQuad(p(h.x, -h.y, -h.z), p(-h.x, -h.y, -h.z), p(-h.x, h.y, -h.z),
            p(h.x, h.y, -h.z));                                                           // back
    AddQuad(p(h.x, -h.y, h.z), p(h.x, -h.y, -h.z), p(h.x, h.y, -h.z), p(h.x, h.y, h.z));  // right
    AddQuad(p(-h.x, -h.y, -h.z), p(-h.x, -h.y, h.z), p(-h.x, h.y, h.z),
            p(-h.x, h.y, -h.z));  // left
}

void MeshData::AddBevelledBox(glm::vec3 center, glm::vec3 size, float bevel) {
    // The cube is the inner box grown by the bevel along each axis: faces, edge strips and
    // corner triangles.
    const glm::vec3 h = size * 0.5f;
    // Half extents of the flat part of each face: size 1 with bevel 0.06 gives h = 0.5 and in =
    // 0.44. The bevel must stay below half the smallest side, or in turns negative and the faces
    // turn over.
    const glm::vec3 in = h - glm::vec3(bevel);
    auto P = [&](glm::vec3 v) { return center + v; };
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            // The cyclic order makes u cross v point along +axis, so a, b, cc, d faces outward on
            // the positive side and has to be reversed on the negative one.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 c(0.0f);
            c[axis] = sign * h[axis];
            glm::vec3 du(0.0f), dv(0.0f);
            du[u] = in[u];
            dv[v] = in[v];
            glm::vec3 a = c - du - dv, b = c + du - dv, cc = c + du + dv, d = c - du + dv;
            if (sign > 0) {
                AddQuad(P(a), P(b), P(cc), P(d));
            } else {
                AddQuad(P(a), P(d), P(cc), P(b));
            }
        }
    }
    // Edge strips between two faces.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2) {
            for (int sv = -1; sv <= 1; sv += 2) {
                glm::vec3 onU(0.0f), onV(0.0f), along(0.0f);
                onU[u] = su * h[u];
                onU[v] = sv * in[v];
                onV[u] = su * in[u];
                onV[v] = sv * h[v];
                along[axis] = in[axis];
                // One long side lies on the u face and the other on the v face. For axis 0 with
                // both signs positive they are at (y, z) = (0.5, 0.44) and (0.44, 0.5) in the unit
                // cube.
                glm::vec3 a = onU - along, b = onU + along, c = onV + along, d = onV - along;
                const glm::vec3 outward = glm::normalize(onU + onV);
                glm::vec3 n = glm::cross(b - a, c - a);
                // The winding flips with the product of su and sv, so it is tested against the
                // outward direction rather than worked out per edge.
                if (glm::dot(n, outward) < 0) {
                    AddQuad(P(a), P(d), P(c), P(b));
                } else {
                    AddQuad(P(a), P(b), P(c), P(d));
                }
            }
        }
    }
    // Corner triangles.
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose the sign of x, y and z; corner 5 is (+, -, +).
        const glm::vec3 s((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                          (corner & 4) ? 1.0f : -1.0f);
        glm::vec3 a = s * glm::vec3(h.x, in.y, in.z);
        glm::vec3 b = s * glm::vec3(in.x, h.y, in.z);
        glm::vec3 c = s * glm::vec3(in.x, in.y, h.z);
        // Mirroring an odd number of axes reverses the winding; swapping two corners turns the
        // triangle outward again.
        if (glm::dot(glm::cross(b - a, c - a), s) < 0) std::swap(b, c);
        AddTriangle(P(a), P(b), P(c));
    }
}

void MeshData::AddRing(glm::vec3 center, float radius, float width, float height, int segments) {
    const float step = 2.0f * 3.14159265f / segments;
    // Length of the straight line between neighbouring box centers, plus 8 percent so that the
    // boxes overlap at the ring's radius instead of just missing each other.
    const float chord = 2.0f * radius * std::sin(step * 0.5f) * 1.08f;
    for (int i = 0; i < segments; ++i) {
        const float angle = step * i;
        const glm::vec3 at = center + glm::vec3(std::sin(angle), 0, std::cos(angle)) * radius;
        // Turning about y by the same angle that places the box points its z side along the radius
        // and its x side along the ring, hence width in z and chord in x.
        AddBox(at, {chord, height, width}, glm::angleAxis(angle, glm::vec3(0, 1, 0)));
    }
}

void MeshData::AddSphere(glm::vec3 center, float radius, int rings, int sectors) {
    auto point = [&](int r, int s) {
        const float theta = 3.14159265f * r / rings;
        const float phi = 2.0f * 3.14159265f * s / sectors;
        return center + radius * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                           std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                            d = point(r, s + 1);
            // At the top pole a and d coincide, and in the last ring b and c do, so each of those
            // rows gets one triangle per sector. With 6 rings and 10 sectors that makes 100
            // triangles.
            if (r > 0) AddTriangle(a, d, c);
            if (r < rings - 1) AddTriangle(a, c, b);
        }
    }
}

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
    // Half a stroke extra at each end fills the corner where two strokes meet at their end points.
    const float length = glm::length(d) + kStroke;
    // The box is long in z, and a turn by this angle about y takes +z to (d.x, d.y) in the glyph
    // plane, so the arguments are x first.
    const float angle = std::atan2(d.x, d.y);
    m.AddBox({mid.x, kThick * 0.5f, mid.y}, {kStroke, kThick, length},
             glm::angleAxis(angle, glm::vec3(0, 1, 0)));
}

void Dot(MeshData& m, glm::vec2 at, float size = 0.16f) {
    m.AddBox({at.x, kThick * 0.5f, at.y}, {size, kThick, size});
}

// The digit indexes the table directly and must be 0 to 9.
MeshData Digit(int digit) {
    // Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
    // g middle.
    static const char* kSegments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                        "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    // Center lines are inset by half a stroke so that the outer edges land on the glyph's size: x
    // is 0.125, and a top stroke 0.25 + 0.09 long is exactly 0.34 wide.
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

// Indexing the map creates an empty mesh on first use, and further calls with the same name append
// to it; that is how Plus gets both of its bars.
std::map<std::string, MeshData> BuildAll() {
    std::map<std::string, MeshData> meshes;
    meshes["Cube"].AddBevelledBox({0, 0, 0}, {1, 1, 1}, 0.06f);
    meshes["Box"].AddBox({0, 0, 0}, {1, 1, 1});
    meshes["Slab"].AddBox({0, 0, 0}, {1, 0.1f, 1});
    for (int d = 0; d < 10; ++d) meshes["Digit" + std::to_string(d)] = Digit(d);
    const float z = kGlyphHeight * 0.5f - kStroke * 0.5f;
    Dot(meshes["Point"], {0, -z});
    Dot(meshes["Colon"], {0, 0.2f});
    Dot(meshes["Colon"], {0, -0.2f});
    Stroke(meshes["FractionBar"], {-0.4f, 0}, {0.4f, 0});
    Stroke(meshes["Plus"], {-0.28f, 0}, {0.28f, 0});
    Stroke(meshes["Plus"], {0, -0.28f}, {0, 0.28f});
    Stroke(meshes["Minus"], {-0.28f, 0}, {0.28f, 0});
    Stroke(meshes["Multiply"], {-0.22f, -0.22f}, {0.22f, 0.22f});
    Stroke(meshes["Multiply"], {-0.22f, 0.22f}, {0.22f, -0.22f});
    Stroke(meshes["Divide"], {-0.28f, 0}, {0.28f, 0});
    Dot(meshes["Divide"], {0, 0.2f}, 0.13f);
    Dot(meshes["Divide"], {0, -0.2f}, 0.13f);
    Stroke(meshes["Equals"], {-0.28f, 0.1f}, {0.28f, 0.1f});
    Stroke(meshes["Equals"], {-0.28f, -0.1f}, {0.28f, -0.1f});
    meshes["Teleporter"].AddRing({0, 0.03f, 0}, 0.4f, 0.1f, 0.06f, 20);
    meshes["Teleporter"].AddRing({0, 0.03f, 0}, 0.22f, 0.06f, 0.04f, 14);
    meshes["Marker"].AddRing({0, 0.02f, 0}, 0.36f, 0.08f, 0.04f, 18);
    {
        // An arch of stone blocks that fits on its cell, the dark back wall inside.
        MeshData& cave = meshes["Cave"];
        cave.AddBox({-0.36f, 0.36f, 0}, {0.2f, 0.72f, 0.7f});
        cave.AddBox({0.36f, 0.36f, 0}, {0.2f, 0.72f, 0.7f});
        // Nine blocks from 0 to 180 degrees in steps of 22.5 follow a half ellipse resting on the
        // pillars' tops. The middle one, i = 4, is centered at height 1.02.
        for (int i = 0; i < 9; ++i) {
            const float a = 3.14159265f * i / 8.0f;
            cave.AddBox({0.36f * std::cos(a), 0.72f + 0.3f * std::sin(a), 0}, {0.22f, 0.2f, 0.7f},
                        glm::angleAxis(a, glm::vec3(0, 0, 1)));
        }
        cave.AddBox({0, 0.45f, -0.33f}, {0.56f, 0.9f, 0.04f});  // the dark back wall
    }
    meshes["Sphere"].AddSphere({0, 0, 0}, 0.5f, 6, 10);
    // Other names the content uses for the same shapes.
    meshes["Dash"] = meshes["Minus"];
    // These are full copies, so they must come after their source has been filled; copied earlier,
    // they would be empty.
    meshes["Times"] = meshes["Multiply"];
    meshes["GlowCube"] = meshes["Cube"];
    return meshes;
}

}  // namespace

const MeshData* BuiltInMesh(const std::string& name) {
    // Built once and never changed afterwards, so a returned pointer stays valid until the
    // program's statics are destroyed. An unknown name yields null, which callers have to check.
    static const std::map<std::string, MeshData> meshes = BuildAll();
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : &it->second;
}

}  // namespace calcora
