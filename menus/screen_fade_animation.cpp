/*
 * Turns the animator's two triggers into a fade of the image's alpha, towards 1 for "FadeOut" and
 * 0 for "FadeIn", and tells the handler once when it arrives. If both triggers are waiting in one
 * frame, "FadeIn" is read last and wins.
 */
#include "menus/screen_fade_animation.h"

#include <algorithm>

#include "menus/screen_fade_handler.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

void ScreenFadeAnimation::Start() {
    anim_ = GetComponent<Animator>();
    image_ = GetComponent<Image>();
    handler_ = GetComponent<ScreenFadeHandler>();
}

void ScreenFadeAnimation::Update() {
    Animator* anim = anim_.get();
    Image* image = image_.get();
    if (!anim || !image) return;
    // A trigger set while the other fade plays turns it round from where it is.
    if (anim->ConsumeTrigger("FadeOut")) {
        target_ = 1.0f;
        playing_ = true;
    }
    if (anim->ConsumeTrigger("FadeIn")) {
        target_ = 0.0f;
        playing_ = true;
    }
    if (!playing_) return;
    // The frame's share of a full fade: 0.02 s of a 0.5 s duration moves alpha by 0.04.
    const float step = world().time().unscaledDeltaTime / duration;
    float& alpha = image->color.a;
    alpha = target_ > alpha ? std::min(target_, alpha + step) : std::max(target_, alpha - step);
    // The image takes pointer hits until it is fully clear.
    image->raycastTarget = alpha > 0.0f;
    // The clamp above lands exactly on the target, so this exact comparison does end the fade.
    if (alpha != target_) return;
    playing_ = false;
    if (ScreenFadeHandler* handler = handler_.get()) handler->AnimationComplete();
}

}  // namespace calcora
