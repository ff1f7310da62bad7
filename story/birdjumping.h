#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class Animator;
class GameObject;
class World;

// The loading animation: three birds that hop one after another for as long as it is shown.
// The first one made lives for the whole run of the game; a later copy removes itself.
class Birdjumping : public Behaviour {
  public:
    static Birdjumping* LoadingInstance(World& world);
    static constexpr const char* kBirdSprite = "2D_artwork_JumpingBird";

    // Set in the scene: the three bird images and their animation controllers.
    Ref<GameObject> GO1, GO2, GO3;
    Ref<Animator> anim1, anim2, anim3;
    float timestart = 1.0f;  // seconds between hops
    bool bStart = false;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { bStart = true; }
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    Routine Hops();
};

}  // namespace calcora
