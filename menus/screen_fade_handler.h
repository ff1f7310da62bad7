#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class Animator;

// A fade of the whole screen, played by the animation controller of its own object: the
// trigger "FadeOut" plays the fade to black, "FadeIn" the fade back; the end of either
// animation calls AnimationComplete.
class ScreenFadeHandler : public Behaviour {
  public:
    Ref<Animator> anim;
    bool isFading = false;

    void Start() override;

    // Timed sequences that end with their animation.
    Routine FadeToBlack();
    Routine FadeToClear();
    void AnimationComplete() { isFading = false; }

  private:
    Routine Fade(const char* trigger);
};

}  // namespace calcora
