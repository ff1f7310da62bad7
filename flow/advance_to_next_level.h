#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class World;

// The exit trigger in the cave: the player walking in ends the stage.
class AdvanceToNextLevel : public Behaviour {
  public:
    static AdvanceToNextLevel* instance(World& world);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // The stage-clear screen's next-stage button (set in the scene).
    Ref<GameObject> NextButton;
};

}  // namespace calcora
