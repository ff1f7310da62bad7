#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class ParticleSystem;
class World;

// Stars circling a slowed player: they emit exactly while bPlaying is set.
class StarParticle : public Behaviour {
  public:
    static StarParticle* instance(World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Set in the scene.
    Ref<ParticleSystem> star;

    bool bPlaying = false;
};

}  // namespace calcora
