/*
 * Builds meshes by appending to vertices, three unindexed vertices per triangle. Quads, boxes,
 * rings and spheres all come down to AddTriangle, which gives its three corners one flat normal
 * along cross(b - a, c - a), so the order of the corners decides which way a face points. AddMesh
 * instead copies finished vertices and transforms the normals they already have.
 */
#include "platform/mesh_data.h"

#include <cmath>

namespace calcora {

void MeshData::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has a zero cross product; it gets an upward normal instead of a
    // division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
}

void MeshData::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshData::AddBox(glm::vec3 center, glm::vec3 size, glm::quat rotation) {
    const glm::vec3 h = size * 0.5f;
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
    // Half of the flat part: size 2 with bevel 0.25 gives h = 1 and in = 0.75. The bevel must stay
    // below half the smallest side for this to remain positive.
    const glm::vec3 in = h - glm::vec3(bevel);
    auto P = [&](glm::vec3 v) { return center + v; };
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 c(0.0f);
            c[axis] = sign * h[axis];
            glm::vec3 du(0.0f), dv(0.0f);
            du[u] = in[u];
            dv[v] = in[v];
            glm::vec3 a = c - du - dv, b = c + du - dv, cc = c + du + dv, d = c - du + dv;
            // axis, u and v are in cyclic order, so du x dv points along +axis: a, b, cc, d faces
            // outward on the positive side and must be reversed on the negative one.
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
                // onU lies on the border of the u face and onV on that of the v face, so the strip
                // meets both without a gap. With h = 1 and in = 0.75 they are (1, 0.75) and (0.75,
                // 1) in u and v.
                onU[u] = su * h[u];
                onU[v] = sv * in[v];
                onV[u] = su * in[u];
                onV[v] = sv * h[v];
                along[axis] = in[axis];
                glm::vec3 a = onU - along, b = onU + along, c = onV + along, d = onV - along;
                const glm::vec3 outward = glm::normalize(onU + onV);
                glm::vec3 n = glm::cross(b - a, c - a);
                // The winding that faces outward changes with su and sv, so it is found by testing
                // the normal.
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
        // Bits 0, 1 and 2 pick the signs of x, y and z: corner 5 gives (1, -1, 1).
        const glm::vec3 s((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                          (corner & 4) ? 1.0f : -1.0f);
        glm::vec3 a = s * glm::vec3(h.x, in.y, in.z);
        glm::vec3 b = s * glm::vec3(in.x, h.y, in.z);
        glm::vec3 c = s * glm::vec3(in.x, in.y, h.z);
        // An odd number of negative signs mirrors the triangle and turns it inward; the swap turns
        // it back.
        if (glm::dot(glm::cross(b - a, c - a), s) < 0) std::swap(b, c);
        AddTriangle(P(a), P(b), P(c));
    }
}

void MeshData::AddRing(glm::vec3 center, float radius, float width, float height, int segments) {
    const float step = 2.0f * 3.14159265f / segments;
    // The distance between neighbouring box centres plus 8 percent, so the boxes overlap: radius 1
    // with 8 segments gives about 0.765 * 1.08 = 0.827.
    const float chord = 2.0f * radius * std::sin(step * 0.5f) * 1.08f;
    for (int i = 0; i < segments; ++i) {
        const float angle = step * i;
        const glm::vec3 at = center + glm::vec3(std::sin(angle), 0, std::cos(angle)) * radius;
        // The turn about y lays the box's x side along the tangent and its z side along the
        // radius.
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
            // At the first ring a and d are both the pole, and at the last b and c are, so the
            // triangle without area is left out. With 4 rings and 8 sectors that makes 6 * 8 = 48
            // triangles.
            if (r > 0) AddTriangle(a, d, c);
            if (r < rings - 1) AddTriangle(a, c, b);
        }
    }
}

void MeshData::AddMesh(const MeshData& mesh, const glm::mat4& transform) {
    // Under uneven scaling the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them perpendicular. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // The mesh must be another object, since push_back grows this one's vertices during the loop.
    for (const MeshVertex& v : mesh.vertices) {
        vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                            glm::normalize(normalMatrix * v.normal)});
    }
}

}  // namespace calcora
