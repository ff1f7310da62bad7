#include "menus/screen_fade_handler.h"

#include "platform/scene_state.h"
#include "platform/world.h"

namespace calcora {

void ScreenFadeHandler::Start() {
    anim = GetComponent<Animator>();
}

Routine ScreenFadeHandler::FadeToBlack() {
    co_await Fade("FadeOut");
}

Routine ScreenFadeHandler::FadeToClear() {
    co_await Fade("FadeIn");
}

Routine ScreenFadeHandler::Fade(const char* trigger) {
    isFading = true;
    // Asked for by another behaviour's scene start, before this one took its controller.
    if (!anim) anim = GetComponent<Animator>();
    if (Animator* animator = anim.get()) animator->SetTrigger(trigger);
    while (isFading) co_await NextFrame();
}

}  // namespace calcora
