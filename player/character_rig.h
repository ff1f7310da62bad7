#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Animator;
class GameObject;
class MeshRenderer;

// Poses a character's parts as the animator above it says ("IsRunning", "IsFalling"): running
// swings the legs from the hips and the arms against them and bobs the body; a fall throws the
// arms up. It sits on the body, whose renderer wears the skin; the rest of the clothes follow
// the body's material, so a skin put on the body dresses the whole character.
class CharacterRig : public Behaviour {
  public:
    // Stride of the run in radians per second, and how far a limb swings and the body bobs.
    static constexpr float kStride = 11.0f;
    static constexpr float kSwing = 0.7f;
    static constexpr float kBob = 0.05f;
    static constexpr float kArmsUp = -2.7f;

    // Each turns about its own x axis, at its joint.
    Ref<GameObject> leftLeg, rightLeg, leftArm, rightArm;
    std::vector<Ref<MeshRenderer>> clothes;

    void LateUpdate() override;

  private:
    // Found on the first frame that has one (the player's animator may be added after the
    // model) and kept.
    Ref<Animator> animator_;
};

}  // namespace calcora
