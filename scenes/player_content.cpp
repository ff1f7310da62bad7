/*
 * Registers the builders of the player and its target marker, and puts both into a scene together
 * with a camera that follows the player. RegisterPlayerContent has to run before AddPlayerRig,
 * because the rig makes its objects by template name. The player's builder creates four children
 * in a fixed order, and that order is part of its contract: stars, girl, boy, teleport rings. The
 * two remaining functions fit board templates with the components that the player's taps and
 * teleports need.
 */
#include "scenes/player_content.h"

#include <memory>
#include <string>

#include "board/moving_cube.h"
#include "board/teleport_particle.h"
#include "board/teleporter.h"
#include "flow/pref_keys.h"
#include "menus/star_particle.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/camera_controller.h"
#include "player/joystick_controller.h"
#include "player/mouse_click.h"
#include "player/pinch_zoom.h"
#include "player/player_control.h"
#include "scenes/character_model.h"
#include "scenes/mesh_object.h"
#include "scenes/skin_materials.h"

namespace calcora {

namespace {

// The character's pivot rests this far above the cube it stands on, just over the height
// below which the player counts as fallen.
constexpr float kFootDepth = 0.52f;
constexpr glm::vec3 kBodySize{0.6f, 1.0f, 0.6f};
// With the pivot at 1.5, the underside of the body starts at 1.5 - 0.52 = 0.98 above the parent's
// origin.
constexpr glm::vec3 kStart{0.0f, 1.5f, 0.0f};

// Sets up one effect below `parent`; every effect made here shares the duration of 0.8, and `loop`
// decides whether it repeats or ends after that.
ParticleSystem* Particles(World& world, std::string name, GameObject* parent, glm::vec4 color,
                          float size, float speed, int count, bool loop) {
    GameObject* object = world.CreateObject(std::move(name), parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->startColor = color;
    particles->startSize = size;
    particles->startSpeed = speed;
    particles->burstCount = count;
    particles->duration = 0.8f;
    particles->loop = loop;
    return particles;
}

// A character model as the player control expects it: hidden until chosen, with its animator
// and its shadow on the model; the girl wears her skin on her child 0, the boy his on his
// child 1 (the body of the character).
GameObject* Model(World& world, GameObject* player, const char* name, Character who,
                  const std::shared_ptr<Material>& skin, bool skinSecond) {
    GameObject* model = world.CreateObject(name, player);
    model->transform().SetLocalPosition({0.0f, -kFootDepth, 0.0f});
    model->AddComponent<Animator>();
    model->AddComponent<BlobShadow>();
    model->SetActive(false);
    // The empty object takes child 0, so that the boy's mesh, built next, becomes child 1, where
    // his skin is looked for.
    if (skinSecond) world.CreateObject("Armature", model);
    BuildCharacter(world, model, std::string(name) + "Mesh", who, skin);
    return model;
}

void RegisterPlayer(World& world) {
    world.resources().RegisterTemplate(kPlayerTemplate, [](World& w, GameObject* parent) {
        GameObject* player = w.CreateObject("Player", parent);
        player->SetTag("Player");
        player->transform().SetLocalPosition(kStart);
        auto* body = player->AddComponent<BoxCollider>();
        body->SetSize(kBodySize);
        // The centre comes to 0.5 - 0.52 = -0.02, so the box of height 1 reaches from -0.52 to
        // 0.48 and its underside is level with the models' origin. A change to the height in
        // kBodySize needs the 0.5 here changed to half of it.
        body->SetCenter({0.0f, 0.5f - kFootDepth, 0.0f});
        player->AddComponent<Rigidbody>();

        // Child 0: stars circling the head of a slowed player.
        ParticleSystem* stars =
            Particles(w, "StarParticle", player, {1.0f, 0.86f, 0.25f, 1.0f}, 0.12f, 0.6f, 12, true);
        stars->transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
        stars->gameObject().AddComponent<StarParticle>()->star = stars;

        // Girl before boy makes them children 1 and 2, after the stars. The skins are loaded by
        // name each time a player is built, so they must be registered by then.
        Resources& resources = w.resources();
        Model(w, player, "Girl", Character::Girl, resources.LoadMaterial(kGirlSkin), false);
        Model(w, player, "Boy", Character::Boy, resources.LoadMaterial(kBoySkin), true);

        // Child 3: the rings of a teleport, around the player's feet.
        GameObject* rings = w.CreateObject("TeleportParticle", player);
        rings->transform().SetLocalPosition({0.0f, -kFootDepth, 0.0f});
        auto* teleport = rings->AddComponent<TeleportParticle>();
        // The three rings share colour, count and a single burst; from the first to the third the
        // particles get smaller and faster (0.18 at 1.2 down to 0.12 at 2.0), so the rings spread
        // apart.
        auto ring = [&](const char* name, float size, float speed) {
            ParticleSystem* particles =
                Particles(w, name, rings, {0.65f, 0.45f, 1.0f, 1.0f}, size, speed, 24, false);
            particles->shape = ParticleSystem::Shape::Ring;
            return particles;
        };
        teleport->ring1 = ring("Ring1", 0.18f, 1.2f);
        teleport->ring2 = ring("Ring2", 0.15f, 1.6f);
        teleport->ring3 = ring("Ring3", 0.12f, 2.0f);

        player->AddComponent<PlayerControl>();
        player->AddComponent<JoystickController>();
        return player;
    });
}

void RegisterPointer(World& world) {
    // The builder holds its own shared pointer to this material, which keeps it alive after
    // RegisterPointer returns and lets all markers share it.
    auto glow = std::make_shared<Material>(
        Material{"Pointer", {1.0f, 0.82f, 0.22f, 1.0f}, {0.9f, 0.7f, 0.15f, 1.0f}});
    world.resources().RegisterTemplate(kPointerTemplate, [glow](World& w, GameObject* parent) {
        GameObject* pointer = w.CreateObject("Pointer", parent);
        // The marker's place is a little inside the tapped cube; its ring shows on the top.
        MeshObject(w, "Marker", pointer, "Marker", glow)
            ->transform()
            .SetLocalPosition({0.0f, 0.25f, 0.0f});
        pointer->SetActive(false);
        return pointer;
    });
}

}  // namespace

void RegisterPlayerContent(World& world) {
    Resources& resources = world.resources();
    RegisterSkinMaterials(resources);
    RegisterCharacterModels(resources);
    RegisterPlayer(world);
    RegisterPointer(world);
}

// Each call makes a new player, pivot, view controller and pinch zoom, while an existing marker,
// camera and follow component are reused. Call it once for a scene.
GameObject* AddPlayerRig(World& world) {
    Resources& resources = world.resources();
    GameObject* player = resources.Instantiate(kPlayerTemplate);
    if (!world.Find("Pointer", true)) resources.Instantiate(kPointerTemplate);

    GameObject* view = world.FindWithTag("MainCamera");
    if (!view) {
        view = world.CreateObject("Main Camera");
        view->SetTag("MainCamera");
    }
    Camera* camera = view->GetComponent<Camera>();
    if (!camera) camera = view->AddComponent<Camera>();
    // Only the stored value 1 selects the top-down view; any other gives the angled one. The size
    // here and the follow distance below both depend on this flag, so that they belong to the same
    // view.
    const bool topDown = world.prefs().GetInt(keys::kTopDown) == 1;
    camera->orthographic = true;
    camera->orthographicSize =
        topDown ? CameraController::kTopDownSize : CameraController::kAngledSize;

    // The follow component comes first, so that the view switch aims the camera after it.
    CameraFollow* follow = view->GetComponent<CameraFollow>();
    if (!follow) follow = view->AddComponent<CameraFollow>();
    follow->followDistance =
        topDown ? CameraController::kTopDownDistance : CameraController::kAngledDistance;
    // The follow component tracks this separate pivot and not the player; the controller is given
    // both objects.
    GameObject* pivot = world.CreateObject("CameraPivot");
    follow->target = pivot;

    auto* controller = view->AddComponent<CameraController>();
    controller->sf = follow;
    controller->player = player;
    controller->pivot = pivot;
    view->AddComponent<PinchZoom>()->cam = camera;
    return player;
}

void AddCubeControls(GameObject& cube) {
    cube.AddComponent<MouseClick>();
    cube.AddComponent<MovingCube>()->SetEnabled(false);
}

// Looks at direct children only. Each one with the tag gets a Teleporter that points back to the
// whole teleporter, and an object without such a child stays as it was.
void AddTeleporterTrigger(GameObject& teleporter) {
    for (GameObject* child : teleporter.children()) {
        if (child->CompareTag("TeleporterTrigger")) {
            child->AddComponent<Teleporter>()->goTeleporter = &teleporter;
        }
    }
}

}  // namespace calcora
