#include "story/birdjumping.h"

#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

Birdjumping* Birdjumping::LoadingInstance(World& world) {
    return world.instances().Get<Birdjumping>();
}

void Birdjumping::Awake() {
    World& w = world();
    if (Birdjumping* first = LoadingInstance(w); first && first != this) {
        // Hidden at once: the copy would otherwise be drawn over the new scene for a frame.
        gameObject().SetActive(false);
        w.Destroy(&gameObject());
        return;
    }
    w.instances().Set<Birdjumping>(this);
    w.DontDestroyOnLoad(&gameObject());
}

void Birdjumping::OnDestroy() {
    world().instances().Clear<Birdjumping>(this);
}

void Birdjumping::FixedUpdate() {
    if (!bStart) return;
    bStart = false;
    StartRoutine(Hops());
}

Routine Birdjumping::Hops() {
    // Hiding the object ends this cycle; showing it again starts a new one at the first bird.
    while (true) {
        for (Animator* bird : {anim1.get(), anim2.get(), anim3.get()}) {
            if (bird) bird->SetBool("Start2", true);
            co_await Wait(timestart);
        }
    }
}

void Birdjumping::OnDisable() {
    const auto sprite = world().resources().LoadSprite(kBirdSprite);
    for (GameObject* bird : {GO1.get(), GO2.get(), GO3.get()}) {
        if (Image* image = bird ? bird->GetComponent<Image>() : nullptr) image->sprite = sprite;
    }
}

}  // namespace calcora
