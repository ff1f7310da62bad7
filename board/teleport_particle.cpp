/*
 * Runs the three rings by polling bPlaying in every Update, so other classes only set or clear
 * that flag. The first frame that finds it set stamps playingSince_, and the later rings are timed
 * from that stamp. Clearing it stops all three on the next Update.
 */
#include "board/teleport_particle.h"

#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A ring already playing goes on rather than starting over.
void Play(const Ref<ParticleSystem>& ring) {
    if (ParticleSystem* p = ring.get(); p && !p->isPlaying()) p->Play();
}

void Stop(const Ref<ParticleSystem>& ring) {
    if (ParticleSystem* p = ring.get()) p->Stop();
}

bool Playing(const Ref<ParticleSystem>& ring) {
    const ParticleSystem* p = ring.get();
    // An unset or lost ring counts as not playing.
    return p && p->isPlaying();
}

}  // namespace

TeleportParticle* TeleportParticle::instance(World& world) {
    return world.instances().Get<TeleportParticle>();
}

void TeleportParticle::Awake() {
    world().instances().Set<TeleportParticle>(this);
}

void TeleportParticle::OnDestroy() {
    world().instances().Clear<TeleportParticle>(this);
}

void TeleportParticle::Start() {
    bPlaying = false;
}

void TeleportParticle::start2ndRing() {
    Play(ring2);
}

void TeleportParticle::start3rdRing() {
    Play(ring3);
}

void TeleportParticle::Update() {
    if (!bPlaying) {
        // Forgetting the stamp makes the next run time its delays from its own start.
        playingSince_ = -1.0;
        Stop(ring1);
        Stop(ring2);
        Stop(ring3);
        return;
    }
    Log& log = world().log();
    const double now = world().time().time;
    // Stamped once per run: with a start at 12.0, ring2 plays from the first frame at or after
    // 12.1 and ring3 from 12.2.
    if (playingSince_ < 0.0) playingSince_ = now;
    log.Info("woo");
    Play(ring1);
    if (now - playingSince_ >= kSecondRingDelay) start2ndRing();
    if (now - playingSince_ >= kThirdRingDelay) start3rdRing();
    if (Playing(ring1)) log.Info("Ring1 playing");
    if (Playing(ring2)) log.Info("Ring2 playing");
    if (Playing(ring3)) log.Info("Ring3 playing");
}

}  // namespace calcora
