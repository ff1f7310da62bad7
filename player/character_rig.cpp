/*
 * Sets the pose afresh each frame from the world's clock and two animator flags, so no pose
 * carries over from the frame before. Without an animator the character stands still, but its
 * clothes still follow the body.
 */
#include "player/character_rig.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace calcora {

namespace {

void Turn(const Ref<GameObject>& limb, float angle) {
    if (GameObject* part = limb.get()) {
        part->transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(1, 0, 0)));
    }
}

}  // namespace

void CharacterRig::LateUpdate() {
    if (!animator_) animator_ = GetComponentInParent<Animator>();
    const Animator* animator = animator_.get();
    const bool running = animator && animator->GetBool("IsRunning");
    const bool falling = animator && animator->GetBool("IsFalling");
    const float phase = std::sin(static_cast<float>(world().time().time) * kStride);
    const float swing = running ? phase * kSwing : 0.0f;
    // The absolute value lifts the body on both halves of the swing: one full swing takes about
    // 0.57 seconds and holds two bobs.
    transform().SetLocalPosition({0.0f, running ? std::abs(phase) * kBob : 0.0f, 0.0f});
    Turn(leftLeg, swing);
    Turn(rightLeg, -swing);
    const float armUp = falling ? kArmsUp : 0.0f;
    // Each arm swings against the leg on its own side, also while raised.
    Turn(leftArm, armUp - swing);
    Turn(rightArm, armUp + swing);

    const MeshRenderer* body = GetComponent<MeshRenderer>();
    if (!body) return;
    for (const Ref<MeshRenderer>& part : clothes) {
        MeshRenderer* renderer = part.get();
        if (renderer && renderer->material != body->material) renderer->material = body->material;
    }
}

}  // namespace calcora
