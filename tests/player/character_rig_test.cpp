/*
 * Builds the girl and the boy character in an empty world and checks the mesh parts, the pose and
 * the dress of the result. Each test creates a RigWorld, which registers the models and skins
 * before it builds the body, and then reads the body's parts. The pose and skin tests first change
 * an input, the animator's flags or the worn skin, and run frames before they look at the outcome.
 */
#include "player/character_rig.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene_state.h"
#include "platform/world.h"
#include "progress/skin_wardrobe.h"
#include "scenes/character_model.h"

namespace calcora {
namespace {

// One character standing in an empty world, built as the player template builds it.
struct RigWorld {
    explicit RigWorld(Character who) {
        RegisterCharacterModels(world.resources());
        world.resources().RegisterMaterial("Skins/Plain", {"Skins/Plain", glm::vec4(0.5f)});
        world.resources().RegisterMaterial("Skins/Gold", {"Skins/Gold", {1.0f, 0.8f, 0.2f, 1}});
        World::BuildScope scope(world);
        model = world.CreateObject("Model");
        animator = model->AddComponent<Animator>();
        body = BuildCharacter(world, model, "Body", who,
                              world.resources().LoadMaterial("Skins/Plain"));
    }
    // Where a limb's end (its far tip, straight down from the joint at rest) points.
    glm::vec3 LimbDirection(const char* name) const {
        // The name must match a part below the body, because the result of Find is used directly.
        // An unturned joint gives (0, -1, 0); half a turn about x gives (0, 1, 0).
        const Transform& limb = body->Find(name)->transform();
        return glm::normalize(limb.localRotation() * glm::vec3(0, -1, 0));
    }
    std::string Wears(const char* name) const {
        // Find looks for parts below the body, so the body itself needs a case of its own.
        GameObject* part = std::string(name) == "Body" ? body : body->Find(name);
        return part->GetComponent<MeshRenderer>()->material->name;
    }

    World world{QuietWorldOptions(1)};
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    GameObject* body = nullptr;
};

TEST(CharacterRig, EveryPartHasAMeshOfItsOwn) {
    for (Character who : {Character::Girl, Character::Boy}) {
        RigWorld rw(who);
        std::vector<MeshRenderer*> parts = rw.body->GetComponentsInChildren<MeshRenderer>(true);
        // Both have a body, a head, eyes, hair, two arms and two legs, which makes 8; the boy's
        // cap peak is the ninth.
        EXPECT_EQ(parts.size(), who == Character::Girl ? 8u : 9u);
        for (const MeshRenderer* part : parts) {
            SCOPED_TRACE(part->gameObject().name());
            EXPECT_NE(rw.world.resources().LoadMesh(part->mesh), nullptr);
            EXPECT_NE(part->material, nullptr);
        }
    }
}

TEST(CharacterRig, PosesTheLimbsAsTheAnimatorSays) {
    struct Case {
        const char* name;
        bool running, falling;
    };
    for (const Case& c : {Case{"standing", false, false}, Case{"running", true, false},
                          Case{"falling", false, true}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the pose of one from carrying over into the next.
        RigWorld rw(Character::Girl);
        rw.animator->SetBool("IsRunning", c.running);
        rw.animator->SetBool("IsFalling", c.falling);
        // A tenth of a second into the run: a stride is well under way.
        for (int frame = 0; frame < 6; ++frame) rw.world.Tick(1.0f / 60.0f);
        const glm::vec3 leftLeg = rw.LimbDirection("LeftLeg");
        const glm::vec3 rightLeg = rw.LimbDirection("RightLeg");
        const glm::vec3 leftArm = rw.LimbDirection("LeftArm");
        const glm::vec3 rightArm = rw.LimbDirection("RightArm");
        const float bob = rw.body->transform().localPosition().y;
        if (c.running) {
            // Legs apart in step, each arm against the leg on its side, the body lifted.
            EXPECT_LT(leftLeg.z * rightLeg.z, -0.1f);
            // A product below zero means opposite signs: z values of 0.4 and -0.4 give -0.16 and
            // pass, while limbs hanging straight down give 0 and fail.
            EXPECT_LT(leftArm.z * leftLeg.z, -0.1f);
            EXPECT_GT(bob, 0.0f);
        } else {
            EXPECT_NEAR(glm::distance(leftLeg, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(rightLeg, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
            EXPECT_FLOAT_EQ(bob, 0.0f);
        }
        if (c.falling) {
            // The direction has length 1, so y above 0.8 puts the arm within about 37 degrees of
            // straight up.
            EXPECT_GT(leftArm.y, 0.8f);
            EXPECT_GT(rightArm.y, 0.8f);
        } else if (!c.running) {
            // Within about 8 degrees of straight down, which is looser than the check on the legs.
            EXPECT_LT(leftArm.y, -0.99f);
        }
    }
}

TEST(CharacterRig, ASkinOnTheBodyDressesTheClothesOnly) {
    for (Character who : {Character::Girl, Character::Boy}) {
        RigWorld rw(who);
        ASSERT_TRUE(wardrobe::PutOn(rw.world, rw.model, "Skins/Gold"));
        rw.world.Tick(1.0f / 60.0f);
        std::vector<const char*> clothes = {"Body", "LeftArm", "RightArm"};
        if (who == Character::Boy) clothes.push_back("Head/CapPeak");
        for (const char* part : clothes) EXPECT_EQ(rw.Wears(part), "Skins/Gold") << part;
        for (const char* part : {"LeftLeg", "Head", "Head/Eyes", "Head/Hair"})
            EXPECT_NE(rw.Wears(part), "Skins/Gold") << part;
    }
}

}  // namespace
}  // namespace calcora
