#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class ParticleSystem;
class World;

// The ring and burst of particles that greet a correct answer. Others set bPlaying; the next
// frame fires one emission of both.
class CorrectParticle : public Behaviour {
  public:
    static CorrectParticle* instance(World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The burst alone.
    void PlayBurst();

    // Set in the scene.
    Ref<ParticleSystem> ring;
    Ref<ParticleSystem> burst;

    bool bPlaying = false;
};

}  // namespace calcora
