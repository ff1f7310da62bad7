/*
 * Registers the round's meshes by name, each with a builder that puts simple rings and boxes
 * together or copies another mesh.
 */
#include "scenes/round_meshes.h"

#include <cmath>

#include "platform/mesh_data.h"
#include "platform/resources.h"
#include "scenes/glyph_meshes.h"

namespace calcora {

namespace {

// An arch of stone blocks that fits on its cell, the dark back wall inside.
MeshData Cave() {
    MeshData cave;
    cave.AddBox({-0.36f, 0.36f, 0}, {0.2f, 0.72f, 0.7f});
    cave.AddBox({0.36f, 0.36f, 0}, {0.2f, 0.72f, 0.7f});
    // Nine blocks follow a half ellipse in steps of 22.5 degrees, each turned by its own angle:
    // block 0 sits on the right post at (0.36, 0.72), block 4 at the top at (0, 1.02), block 8 on
    // the left post.
    for (int i = 0; i < 9; ++i) {
        const float a = 3.14159265f * i / 8.0f;
        cave.AddBox({0.36f * std::cos(a), 0.72f + 0.3f * std::sin(a), 0}, {0.22f, 0.2f, 0.7f},
                    glm::angleAxis(a, glm::vec3(0, 0, 1)));
    }
    cave.AddBox({0, 0.45f, -0.33f}, {0.56f, 0.9f, 0.04f});  // the dark back wall
    return cave;
}

}  // namespace

void RegisterRoundMeshes(Resources& resources) {
    RegisterGlyphMeshes(resources);
    resources.RegisterMesh("Teleporter", [] {
        MeshData teleporter;
        teleporter.AddRing({0, 0.03f, 0}, 0.4f, 0.1f, 0.06f, 20);
        teleporter.AddRing({0, 0.03f, 0}, 0.22f, 0.06f, 0.04f, 14);
        return teleporter;
    });
    resources.RegisterMesh("Marker", [] {
        MeshData marker;
        marker.AddRing({0, 0.02f, 0}, 0.36f, 0.08f, 0.04f, 18);
        return marker;
    });
    resources.RegisterMesh("Cave", Cave);
    // Gives an empty mesh when "Cube" can't be loaded. The builder refers to `resources`, so it
    // must not outlive it.
    resources.RegisterMesh("GlowCube", [&resources] {
        const auto cube = resources.LoadMesh("Cube");
        return cube ? *cube : MeshData{};
    });
}

}  // namespace calcora
