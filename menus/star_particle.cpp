/*
 * Starts and stops a particle system to match a flag, and registers itself in its world so that
 * other code can find it and set the flag.
 */
#include "menus/star_particle.h"

#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

StarParticle* StarParticle::instance(World& world) {
    return world.instances().Get<StarParticle>();
}

void StarParticle::Awake() {
    world().instances().Set<StarParticle>(this);
}

void StarParticle::Start() {
    bPlaying = false;
}

void StarParticle::Update() {
    ParticleSystem* p = star.get();
    if (!p) return;
    if (bPlaying && !p->isPlaying()) p->Play();
    if (!bPlaying && p->isPlaying()) p->Stop();
}

}  // namespace calcora
