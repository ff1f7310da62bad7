#include "menus/loading_controller.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/camera.h"
#include "platform/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

float NextDisplayedProgress(float displayed, float loadProgress, float maxLoadSpeed,
                            float frameSeconds, float maxFrameAdvance) {
    float target = std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
    // A load held back reports 0.9 give or take a rounding (0.8999999 is as full as it gets),
    // and a bar that stopped a hair short of 1 would never let the scene in.
    if (target > 1.0f - 1e-4f) target = 1.0f;
    const float most = std::clamp(maxLoadSpeed * frameSeconds, 0.0f, maxFrameAdvance);
    // The last step lands on the target itself, so a full bar reads exactly 1.
    if (target - displayed <= most) return std::max(displayed, target);
    return displayed + most;
}

void LoadingController::OnEnable() {
    displayedProgress = 0.0f;
    Show();
    StartRoutine(LoadScene());
}

Routine LoadingController::LoadScene() {
    // The frame that showed the screen finishes drawing it before the load begins.
    co_await EndOfFrame();
    std::shared_ptr<AsyncOperation> load = world().scenes().LoadSceneAsync(sceneName);
    if (!load) co_return;
    load->allowSceneActivation = false;
    while (displayedProgress < 1.0f) {
        // Real time: a load begun from a paused round fills all the same.
        displayedProgress =
            NextDisplayedProgress(displayedProgress, load->progress, maxLoadSpeed,
                                  world().time().unscaledDeltaTime, maxFrameAdvance);
        Show();
        if (displayedProgress >= 1.0f) break;
        co_await NextFrame();
    }
    load->allowSceneActivation = true;
}

void LoadingController::Show() {
    const glm::vec4 grey(displayedProgress, displayedProgress, displayedProgress, 1.0f);
    if (Image* logo = logoImage.get()) logo->fillAmount = displayedProgress;
    if (Image* back = backdrop.get()) back->color = grey;
    if (Camera* camera = Camera::main(world())) camera->backgroundColor = grey;
}

}  // namespace calcora
