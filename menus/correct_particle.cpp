#include "menus/correct_particle.h"

#include <array>

#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

CorrectParticle* CorrectParticle::instance(World& world) {
    return world.instances().Get<CorrectParticle>();
}

void CorrectParticle::Awake() {
    world().instances().Set<CorrectParticle>(this);
}

void CorrectParticle::Start() {
    bPlaying = false;
}

void CorrectParticle::Update() {
    const std::array<ParticleSystem*, 2> systems = {ring.get(), burst.get()};
    if (!bPlaying) {
        // A fired burst runs out by itself, as emitted particles live on after their emitter
        // stops; only a continuous emitter is stopped here.
        for (ParticleSystem* p : systems) {
            if (p && p->loop) p->Stop();
        }
        return;
    }
    bool allPlaying = true;
    for (ParticleSystem* p : systems) {
        if (!p) continue;
        // Playing again would start a second emission.
        if (!p->isPlaying()) p->Play();
        allPlaying = allPlaying && p->isPlaying();
    }
    if (allPlaying) bPlaying = false;
}

void CorrectParticle::PlayBurst() {
    if (ParticleSystem* p = burst.get()) p->Play();
}

}  // namespace calcora
