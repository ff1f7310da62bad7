/*
 * Registers the materials and object templates from which a board is put together. A template is a
 * path with a function that builds the object under a given parent, so registering creates no
 * board object by itself. Each material for a template is made once, outside its function, and
 * captured by it, so the objects built from that template share it. The paths come mostly from the
 * board classes that ask for them, which keeps both sides in step.
 */
#include "scenes/board_content.h"

#include <memory>
#include <string>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "board/select_cube.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "scenes/mesh_object.h"
#include "scenes/player_content.h"

namespace calcora {

namespace {

constexpr float kDuskTopLight = 0.6f;

// Emission defaults to zero, so a material gives off light of its own only when the caller passes
// a second colour, as the placeholder and the teleporter do.
std::shared_ptr<Material> MakeMaterial(std::string name, glm::vec4 color,
                                       glm::vec4 emission = glm::vec4(0.0f)) {
    return std::make_shared<Material>(Material{std::move(name), color, emission});
}

// A board cube: the root carries the logic and the collider a tap or a footstep meets, the
// child "OBJ" its look. Each stage pair has its own ground colour. The tops keep some light when
// the round's light fades at the end, so the dark numbers on them stay readable to the last second.
void RegisterCube(World& world, const char* path, glm::vec4 color) {
    auto material = MakeMaterial(path, color);
    material->leastLight = kDuskTopLight;
    // The function holds a shared pointer to the material, which keeps it alive after this call
    // returns. Each cube of this path gets that same material, so a change made to it directly
    // would show on all of them.
    world.resources().RegisterTemplate(path, [material](World& w, GameObject* parent) {
        GameObject* cube = w.CreateObject("Cube", parent);
        cube->SetTag("Ground");
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<CubeNode>();
        AddCubeControls(*cube);
        MeshObject(w, "OBJ", cube, "Cube", material);
        return cube;
    });
}

void RegisterPlaceholder(World& world) {
    auto glow = MakeMaterial("Glow", {0.55f, 0.95f, 1.0f, 0.45f}, {0.35f, 0.85f, 1.0f, 1.0f});
    world.resources().RegisterTemplate(
        GridManager::kSelectCube, [glow](World& w, GameObject* parent) {
            // Placeholders wait hidden until the player asks to bring a cube back.
            GameObject* placeholder = w.CreateObject("SelectCube", parent);
            placeholder->SetActive(false);
            auto* renderer = placeholder->AddComponent<MeshRenderer>();
            renderer->mesh = "GlowCube";
            renderer->material = glow;
            placeholder->AddComponent<BoxCollider>();
            placeholder->AddComponent<SelectCube>();
            return placeholder;
        });
}

// The name is what follows the common path prefix and also names the built object, while the mesh
// is chosen separately because many names are characters rather than shapes.
void RegisterModel(World& world, const std::string& name, std::string mesh,
                   const std::shared_ptr<Material>& ink) {
    world.resources().RegisterTemplate(
        std::string(CubeNode::kNumberModels) + name,
        [mesh = std::move(mesh), ink, name](World& w, GameObject* parent) {
            GameObject* model = MeshObject(w, name, parent, mesh, ink);
            model->GetComponent<MeshRenderer>()->facesReader = true;
            return model;
        });
}

void RegisterNumberModels(World& world) {
    auto ink = MakeMaterial("Number Ink", {0.11f, 0.12f, 0.18f, 1.0f});
    for (char digit = '0'; digit <= '9'; ++digit) {
        // For '7' this registers the name "7" with the mesh "Digit7", so a single character of a
        // number is enough to find its model.
        RegisterModel(world, std::string(1, digit), std::string("Digit") + digit, ink);
    }
    RegisterModel(world, "-", "Dash", ink);
    RegisterModel(world, ":", "Colon", ink);
    // These names are the characters that stand for a shape on the board: "`" shows a point and
    // "~" a fraction bar. In a value field of a question pattern "~" has another meaning, where it
    // parts the two ends of a range.
    RegisterModel(world, "`", "Point", ink);
    RegisterModel(world, "~", "FractionBar", ink);
    // Operators are registered by word and in their own colour. "Minus" is therefore a different
    // model from the "-" above, which is a dash in the dark ink of the digits.
    auto accent = MakeMaterial("Operator Ink", {0.85f, 0.22f, 0.30f, 1.0f});
    RegisterModel(world, "Add", "Plus", accent);
    RegisterModel(world, "Minus", "Minus", accent);
    RegisterModel(world, "Multiply", "Times", accent);
    RegisterModel(world, "Divide", "Divide", accent);
}

void RegisterTeleporter(World& world) {
    auto portal = MakeMaterial("Teleporter", {0.55f, 0.35f, 0.95f, 1.0f}, {0.4f, 0.2f, 0.9f, 1.0f});
    world.resources().RegisterTemplate(
        CubeNode::kTeleporterTemplate, [portal](World& w, GameObject* parent) {
            GameObject* teleporter = MeshObject(w, "teleportor", parent, "Teleporter", portal);
            teleporter->SetTag("Teleporter");
            // The volume sits on a child with its own tag, so a hit on it can be told from one on
            // the teleporter itself. Centred at 0.5 with a height of 1, it reaches from the base
            // up to 1, and it spans 0.3 to either side.
            GameObject* trigger = w.CreateObject("Trigger", teleporter);
            trigger->SetTag("TeleporterTrigger");
            auto* volume = trigger->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->SetCenter({0.0f, 0.5f, 0.0f});
            volume->SetSize({0.6f, 1.0f, 0.6f});
            AddTeleporterTrigger(*teleporter);
            return teleporter;
        });
}

}  // namespace

void RegisterBoardContent(World& world) {
    Resources& resources = world.resources();
    // Each path serves both as the lookup key and as the material's own name. The set is the
    // unnumbered material followed by 3 to 6, with no 2, so the numbers cannot be used as a
    // running index from the first.
    resources.RegisterMaterial(CubeNode::kNormalMaterial,
                               {CubeNode::kNormalMaterial, {0.94f, 0.91f, 0.84f, 1.0f}});
    resources.RegisterMaterial("Materials/Cube_Material_Normal 3",
                               {"Materials/Cube_Material_Normal 3", {0.45f, 0.88f, 0.74f, 1.0f}});
    resources.RegisterMaterial("Materials/Cube_Material_Normal 4",
                               {"Materials/Cube_Material_Normal 4", {0.40f, 0.70f, 0.96f, 1.0f}});
    resources.RegisterMaterial("Materials/Cube_Material_Normal 5",
                               {"Materials/Cube_Material_Normal 5", {0.96f, 0.56f, 0.46f, 1.0f}});
    resources.RegisterMaterial("Materials/Cube_Material_Normal 6",
                               {"Materials/Cube_Material_Normal 6", {0.98f, 0.76f, 0.27f, 1.0f}});

    RegisterCube(world, GridManager::kLevel12Cube, {0.56f, 0.80f, 0.46f, 1.0f});
    RegisterCube(world, GridManager::kLevel34Cube, {0.92f, 0.81f, 0.58f, 1.0f});
    RegisterCube(world, GridManager::kLevel56Cube, {0.60f, 0.68f, 0.80f, 1.0f});
    RegisterCube(world, GridManager::kLevel78Cube, {0.78f, 0.70f, 0.92f, 1.0f});
    RegisterPlaceholder(world);
    RegisterNumberModels(world);
    RegisterTeleporter(world);
}

}  // namespace calcora
