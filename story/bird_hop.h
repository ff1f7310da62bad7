#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Animator;
class RectTransform;

// One bird's hop, as its animation controller plays it: when the flag "Start2" is raised the
// bird leaps and lands, then lowers the flag as the animation's end does.
class BirdHop : public Behaviour {
  public:
    float height = 46.0f;   // canvas units at the top of the leap
    float duration = 0.4f;  // seconds from take-off to landing
    float squash = 0.18f;   // how much flatter the bird is as it lands

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool hopping() const { return time_ >= 0.0f; }

  private:
    void Pose(float lift, float flatten);

    Ref<Animator> anim_;
    Ref<RectTransform> place_;
    float restY_ = 0.0f;
    float time_ = -1.0f;
};

}  // namespace calcora
