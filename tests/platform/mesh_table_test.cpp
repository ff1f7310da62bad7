/*
 * Checks the meshes a World supplies by name and the geometry MeshData builds. A name is
 * registered with a maker function, which runs on the first load; later loads share that result
 * until the name is registered again. Vertices are read as a plain triangle list, three to a face,
 * and judged by their bounds or by normals recomputed from the corners.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/mesh_data.h"
#include "platform/world.h"

namespace calcora::engine_test {
namespace {

struct Bounds {
    // Starts inside out so that the first vertex replaces both corners; a mesh without vertices
    // returns these values unchanged.
    glm::vec3 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

TEST(MeshTable, TheEnginesShapesComeWithEveryWorldAboutTheirOrigin) {
    struct Case {
        const char* name;
        glm::vec3 size;
    };
    World world(QuietWorldOptions(1));
    for (const Case& c : {Case{"Cube", {1, 1, 1}}, Case{"Box", {1, 1, 1}},
                          Case{"Slab", {1, 0.1f, 1}}, Case{"Sphere", {1, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        const auto mesh = world.resources().LoadMesh(c.name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->vertices.size() % 3, 0u);
        const Bounds b = BoundsOf(*mesh);
        // The sphere's few sectors do not quite reach its diameter across z.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.max[axis] - b.min[axis], c.size[axis], 0.05f) << axis;
            // The sum of the two ends is twice the centre, so this allows an offset of 0.025 from
            // the origin.
            EXPECT_NEAR(b.max[axis] + b.min[axis], 0.0f, 0.05f) << axis;
        }
    }
}

TEST(MeshTable, AMeshIsMadeOnceWhenFirstLoadedAndReplacedWhenRegisteredAgain) {
    World world(QuietWorldOptions(1));
    Resources& resources = world.resources();
    // A name nobody registered gives null, not a substitute mesh.
    EXPECT_EQ(resources.LoadMesh("Ring"), nullptr);
    int made = 0;
    auto box = [&made](float size) {
        // The size is copied because the parameter is gone by the time the maker runs, while the
        // counter is shared by reference so that it totals the runs of both makers.
        return [&made, size] {
            ++made;
            MeshData mesh;
            mesh.AddBox({0, 0, 0}, glm::vec3(size));
            return mesh;
        };
    };
    resources.RegisterMesh("Ring", box(1.0f));
    EXPECT_EQ(made, 0);  // a World that is never drawn never makes it
    const auto first = resources.LoadMesh("Ring");
    EXPECT_EQ(resources.LoadMesh("Ring"), first);
    EXPECT_EQ(made, 1);
    resources.RegisterMesh("Ring", box(3.0f));
    const auto second = resources.LoadMesh("Ring");
    ASSERT_NE(second, nullptr);
    // The first mesh is still held, so its address cannot be reused and differing pointers prove a
    // new mesh.
    EXPECT_NE(first, second);
    EXPECT_NEAR(BoundsOf(*second).max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(BoundsOf(*first).max.x, 0.5f, 1e-5f);  // whoever holds the old one keeps it
}

// A mesh laid into another keeps every face's normal square to the face, also when it is
// stretched unevenly (where turning the normals like the points would tilt them).
TEST(MeshTable, AMeshLaidInStaysLitLikeTheFacesItHas) {
    MeshData wedge;
    // This face's normal points along (0, -1, 1). Stretching its edges by (0.2, 1.5, 0.7) turns
    // that towards (0, -0.7, 1.5), whereas stretching the normal itself would give (0, -1.5, 0.7).
    wedge.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 1});
    wedge.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 1, 0});
    // The calls multiply on the right, so a point is scaled first, then turned, then moved.
    const glm::mat4 stretch = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), {2, 0, 0}), 0.4f, glm::vec3(0, 1, 0)),
        {0.2f, 1.5f, 0.7f});
    MeshData laid;
    laid.AddMesh(wedge, stretch);
    ASSERT_EQ(laid.vertices.size(), wedge.vertices.size());
    for (size_t i = 0; i < laid.vertices.size(); i += 3) {
        const glm::vec3 a = laid.vertices[i].position, b = laid.vertices[i + 1].position,
                        c = laid.vertices[i + 2].position;
        EXPECT_NEAR(glm::distance(a, glm::vec3(stretch * glm::vec4(wedge.vertices[i].position, 1))),
                    0.0f, 1e-5f);
        // Taken from the laid corners in their stored order, so reversed winding or a normal not
        // of unit length fails too.
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::distance(laid.vertices[i + k].normal, face), 0.0f, 1e-5f) << i;
        }
    }
}

}  // namespace
}  // namespace calcora::engine_test
