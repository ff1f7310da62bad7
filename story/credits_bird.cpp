/*
 * Beats the wing by a sine on its vertical scale, timed in unscaled seconds and reset when no
 * trigger arrives in a frame.
 */
#include "story/credits_bird.h"

#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace calcora {

void CreditsBird::Update() {
    Animator* anim = animator.get();
    GameObject* w = wing.get();
    if (!anim || !w) return;
    if (anim->ConsumeTrigger("Start2")) {
        flapTime_ += world().time().unscaledDeltaTime;
    } else {
        flapTime_ = 0.0f;
    }
    // One beat takes 0.4 seconds; the height scale runs from 0.3 to 1 and rests at 0.65.
    const float beat = std::sin(flapTime_ * kFlapsPerSecond * 2.0f * std::numbers::pi_v<float>);
    w->transform().SetLocalScale(
        {w->transform().localScale().x, 0.65f + 0.35f * beat, w->transform().localScale().z});
}

}  // namespace calcora
