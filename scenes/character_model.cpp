/*
 * Makes the two characters out of scaled boxes and spheres. It works in two halves that meet
 * through shared names: one registers materials and mesh builders with the resources, the other
 * creates a tree of mesh objects that use those names and places each at its joint. Because a
 * limb's mesh is modelled around its joint, the object's local position is the joint itself, and
 * turning the object swings the limb from there. The rig on the body receives the limbs and the
 * renderers of the extra clothing pieces.
 */
#include "scenes/character_model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "platform/mesh_data.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/character_rig.h"
#include "scenes/mesh_object.h"

namespace calcora {

namespace {

// Where the limbs and the head are jointed to the body.
constexpr glm::vec3 kHip{0.1f, 0.45f, 0.0f};
constexpr glm::vec3 kShoulder{0.26f, 0.84f, 0.0f};
constexpr glm::vec3 kNeck{0.0f, 1.05f, 0.0f};
constexpr glm::vec3 kWaist{0.0f, 0.45f, 0.0f};

// Each of these strings is both the registry key and the material's own name, and BuildCharacter
// looks the material up by the same constant.
constexpr const char* kComplexion = "Materials/Character Complexion";
constexpr const char* kDark = "Materials/Character Dark";
constexpr const char* kGirlHair = "Materials/Girl Hair";
constexpr const char* kBoyHair = "Materials/Boy Hair";

}  // namespace

void RegisterCharacterModels(Resources& resources) {
    resources.RegisterMaterial(kComplexion, {kComplexion, {1.0f, 0.82f, 0.68f, 1.0f}});
    resources.RegisterMaterial(kDark, {kDark, {0.12f, 0.12f, 0.16f, 1.0f}});
    resources.RegisterMaterial(kGirlHair, {kGirlHair, {0.45f, 0.25f, 0.12f, 1.0f}});
    resources.RegisterMaterial(kBoyHair, {kBoyHair, {0.2f, 0.14f, 0.1f, 1.0f}});
    // Each part is laid out of the engine's unit box and sphere.
    struct Piece {
        bool round;
        glm::vec3 at, size;
    };
    // The pieces are moved into the builder so that it still owns them after this function
    // returns. It holds `resources` by reference, though, so the Resources object must outlive it.
    auto part = [&resources](const char* name, std::vector<Piece> pieces) {
        resources.RegisterMesh(name, [&resources, pieces = std::move(pieces)] {
            const auto box = resources.LoadMesh("Box");
            const auto sphere = resources.LoadMesh("Sphere");
            MeshData mesh;
            for (const Piece& p : pieces) {
                const MeshData* shape = p.round ? sphere.get() : box.get();
                if (!shape) continue;
                // The scale applies first and the move second, so `at` is in unscaled units from
                // the joint. The leg, 0.45 long and centred 0.22 below the hip, runs from 0.005
                // above the joint to 0.445 below it; with the hip at 0.45 it ends 0.005 above the
                // ground.
                mesh.AddMesh(*shape, glm::scale(glm::translate(glm::mat4(1.0f), p.at), p.size));
            }
            return mesh;
        });
    };
    // The body's joint is the character's feet; the girl's skirt sits on her waist.
    const Piece torso{false, kWaist + glm::vec3(0, 0.2f, 0), {0.38f, 0.42f, 0.24f}};
    const Piece hairTop{false, {0, 0.14f, -0.02f}, {0.36f, 0.1f, 0.34f}};
    part("Character/GirlBody",
         {torso, {false, kWaist + glm::vec3(0, 0.02f, 0), {0.46f, 0.14f, 0.3f}}});
    part("Character/BoyBody", {torso});
    part("Character/Leg", {{false, {0, -0.22f, 0}, {0.14f, 0.45f, 0.16f}}});
    part("Character/Arm", {{false, {0, -0.18f, 0}, {0.11f, 0.38f, 0.13f}}});
    part("Character/Head", {{true, {0, 0, 0}, {0.34f, 0.34f, 0.32f}}});
    part("Character/Eyes", {{false, {-0.07f, 0.02f, 0.16f}, {0.05f, 0.06f, 0.02f}},
                            {false, {0.07f, 0.02f, 0.16f}, {0.05f, 0.06f, 0.02f}}});
    part("Character/GirlHair", {hairTop,
                                {false, {0, -0.02f, -0.15f}, {0.34f, 0.3f, 0.08f}},
                                {true, {0, -0.12f, -0.24f}, {0.14f, 0.22f, 0.14f}}});
    part("Character/BoyHair", {hairTop});
    // The peak of the boy's cap.
    part("Character/BoyCapPeak", {{false, {0, 0.12f, 0.14f}, {0.34f, 0.04f, 0.14f}}});
}

GameObject* BuildCharacter(World& world, GameObject* model, std::string bodyName, Character who,
                           std::shared_ptr<Material> skin) {
    const Resources& resources = world.resources();
    const auto complexion = resources.LoadMaterial(kComplexion);
    const auto dark = resources.LoadMaterial(kDark);
    const bool girl = who == Character::Girl;

    GameObject* body = MeshObject(world, std::move(bodyName), model,
                                  girl ? "Character/GirlBody" : "Character/BoyBody", skin);
    auto* rig = body->AddComponent<CharacterRig>();
    auto part = [&](const char* name, GameObject* on, const char* mesh, glm::vec3 joint,
                    const std::shared_ptr<Material>& material) {
        GameObject* piece = MeshObject(world, name, on, mesh, material);
        piece->transform().SetLocalPosition(joint);
        return piece;
    };
    // Multiplying by this flips only x: the hip at 0.1 goes to -0.1 and keeps its height, so one
    // mesh serves both sides.
    const glm::vec3 left(-1.0f, 1.0f, 1.0f);
    rig->leftLeg = part("LeftLeg", body, "Character/Leg", kHip * left, dark);
    rig->rightLeg = part("RightLeg", body, "Character/Leg", kHip, dark);
    rig->leftArm = part("LeftArm", body, "Character/Arm", kShoulder * left, skin);
    rig->rightArm = part("RightArm", body, "Character/Arm", kShoulder, skin);
    // Lists the pieces besides the body that wear `skin`; the body's own renderer is not in it but
    // sits on the same object as the rig.
    rig->clothes = {rig->leftArm.get()->GetComponent<MeshRenderer>(),
                    rig->rightArm.get()->GetComponent<MeshRenderer>()};
    GameObject* head = part("Head", body, "Character/Head", kNeck, complexion);
    // Eyes, hair and cap peak sit at the head's own origin, since their offsets are already built
    // into the meshes.
    part("Eyes", head, "Character/Eyes", glm::vec3(0.0f), dark);
    part("Hair", head, girl ? "Character/GirlHair" : "Character/BoyHair", glm::vec3(0.0f),
         resources.LoadMaterial(girl ? kGirlHair : kBoyHair));
    if (!girl) {
        GameObject* peak = part("CapPeak", head, "Character/BoyCapPeak", glm::vec3(0.0f), skin);
        rig->clothes.push_back(peak->GetComponent<MeshRenderer>());
    }
    return body;
}

}  // namespace calcora
