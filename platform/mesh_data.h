#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace calcora {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles with one normal per face: the flat-shaded low-poly look. Plain data: the scene
// registers it by name (Resources::RegisterMesh) and a backend turns it into whatever it draws.
struct MeshData {
    std::vector<MeshVertex> vertices;

    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // A box of the given size about its centre, optionally turned.
    void AddBox(glm::vec3 center, glm::vec3 size,
                glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A box with its edges cut at 45 degrees by bevel on every side.
    void AddBevelledBox(glm::vec3 center, glm::vec3 size, float bevel);
    // A flat ring in the XZ plane, as segments of boxes.
    void AddRing(glm::vec3 center, float radius, float width, float height, int segments);
    void AddSphere(glm::vec3 center, float radius, int rings, int sectors);
    // Another mesh put in place by a transform, which may scale it unevenly but not mirror it.
    void AddMesh(const MeshData& mesh, const glm::mat4& transform);
};

}  // namespace calcora
