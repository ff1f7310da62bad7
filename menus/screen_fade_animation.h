#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Animator;
class Image;
class ScreenFadeHandler;

// The two fade animations of a full-screen image, as its animation controller plays them:
// "FadeOut" takes it to opaque, "FadeIn" to clear, each over `duration`, and the end of either
// tells the fade handler. A clear image lets touches through.
class ScreenFadeAnimation : public Behaviour {
  public:
    float duration = 0.35f;  // real seconds: a fade also plays over a paused round

    void Start() override;
    void Update() override;

  private:
    Ref<Animator> anim_;
    Ref<Image> image_;
    Ref<ScreenFadeHandler> handler_;
    float target_ = 0.0f;
    bool playing_ = false;
};

}  // namespace calcora
