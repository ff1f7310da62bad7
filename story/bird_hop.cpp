/*
 * Plays one hop when the animator's "Start2" flag is found set, moving and squashing the element
 * from a single sine curve over the hop's duration. Start records the resting height that Pose
 * measures from; the end of a hop and disabling both restore the pose and clear the flag.
 */
#include "story/bird_hop.h"

#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

void BirdHop::Start() {
    anim_ = GetComponent<Animator>();
    place_ = GetComponent<RectTransform>();
    if (RectTransform* place = place_.get()) restY_ = place->anchoredPosition.y;
}

void BirdHop::Update() {
    Animator* anim = anim_.get();
    if (!anim) return;
    if (!hopping()) {
        if (!anim->GetBool("Start2")) return;
        time_ = 0.0f;
    }
    // Real time: the loading screen also shows while a round is paused.
    time_ += world().time().unscaledDeltaTime;
    const float t = std::min(time_ / duration, 1.0f);
    const float lift = std::sin(t * std::numbers::pi_v<float>) * height;
    // Flattened at take-off and at landing, stretched at the top.
    const float flatten = squash * (1.0f - 2.0f * std::sin(t * std::numbers::pi_v<float>));
    // With squash 0.2 the scale is 1.2 by 0.8 on the ground; at the top flatten would be -0.2 but
    // is held at -0.1, giving 0.9 by 1.1.
    Pose(lift, std::max(flatten, -squash * 0.5f));
    if (t >= 1.0f) {
        time_ = -1.0f;
        Pose(0.0f, 0.0f);
        // Cleared so that the next Update does not start another hop.
        anim->SetBool("Start2", false);
    }
}

void BirdHop::OnDisable() {
    time_ = -1.0f;
    Pose(0.0f, 0.0f);
    if (Animator* anim = anim_.get()) anim->SetBool("Start2", false);
}

void BirdHop::Pose(float lift, float flatten) {
    RectTransform* place = place_.get();
    if (!place) return;
    place->anchoredPosition.y = restY_ - lift;
    transform().SetLocalScale({1.0f + flatten, 1.0f - flatten, 1.0f});
}

}  // namespace calcora
