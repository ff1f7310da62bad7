#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class Image;

// How far the bar moves in one frame toward where the load is: it follows the load's progress
// (which stops at 0.9 until the scene may activate, so 0.9 reads as full), never goes back, and
// gains at most `maxLoadSpeed` a second and `maxFrameAdvance` a frame. A load that is already
// done still shows a few frames of filling.
float NextDisplayedProgress(float displayed, float loadProgress, float maxLoadSpeed,
                            float frameSeconds, float maxFrameAdvance);

// The loading screen: when shown it loads `sceneName` in the background, fills its logo as the
// load goes on, brightens the view from black to white, and lets the new scene in only once
// the bar is full. Whoever shows the screen sets `sceneName` first (the hub's NewLoader does).
class LoadingController : public Behaviour {
  public:
    // Set in the scene.
    Ref<Image> logoImage;
    // The screen's backdrop, which covers the camera's view and so takes the camera's grey too.
    Ref<Image> backdrop;
    std::string sceneName;
    float maxLoadSpeed = 12.0f;
    float maxFrameAdvance = 0.2f;

    float displayedProgress = 0.0f;

    void OnEnable() override;

  private:
    Routine LoadScene();
    void Show();
};

}  // namespace calcora
