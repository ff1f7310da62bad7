#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Animator;
class GameObject;

// The bird of the credits: it flaps its wing for as long as its animator's "Start2" keeps
// being fired, and folds it when that stops.
class CreditsBird : public Behaviour {
  public:
    static constexpr float kFlapsPerSecond = 2.5f;

    void Update() override;

    // Set in the scene.
    Ref<Animator> animator;
    Ref<GameObject> wing;

  private:
    float flapTime_ = 0.0f;
};

}  // namespace calcora
