#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class ParticleSystem;
class World;

// The ring effect of a teleport: three rings, each a moment after the one before, for as long
// as bPlaying is set. One per scene.
class TeleportParticle : public Behaviour {
  public:
    static constexpr double kSecondRingDelay = 0.1;
    static constexpr double kThirdRingDelay = 0.2;

    static TeleportParticle* instance(World& world);

    bool bPlaying = false;
    // Set in the scene.
    Ref<ParticleSystem> ring1;
    Ref<ParticleSystem> ring2;
    Ref<ParticleSystem> ring3;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void start2ndRing();
    void start3rdRing();

  private:
    // Game time at which the rings were asked for; negative while they are not.
    double playingSince_ = -1.0;
};

}  // namespace calcora
