/*
 * Polls two keys each frame and passes a press on to the HUD or the main camera's controller. The
 * round's state is looked up only once a key has gone down, and a press made while the buttons are
 * out of reach is dropped, not kept for later.
 */
#include "hud/round_hotkeys.h"

#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "player/camera_controller.h"

namespace calcora {

namespace {

bool Shown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace

bool RoundHotkeys::ButtonsReachable() const {
    World& w = world();
    const TimerScript* timer = TimerScript::instance(w);
    const HUDButtonScript* hud = HUDButtonScript::instance(w);
    if (!timer || !hud || !timer->bIsTimerStarted || hud->RoundSettled()) return false;
    return !Shown(hud->Darken) && !Shown(hud->HelpGO);
}

void RoundHotkeys::Update() {
    World& w = world();
    const Input& input = w.input();
    const bool pickDrop = input.GetKeyDown(kPickDrop);
    const bool view = input.GetKeyDown(kView);
    if ((!pickDrop && !view) || !ButtonsReachable()) return;
    // ButtonsReachable returned true, so the HUD instance was found and needs no second null
    // check.
    if (pickDrop) HUDButtonScript::instance(w)->PickDrop();
    if (view) {
        if (CameraController* controller = CameraController::OnMainCamera(w))
            controller->ChangeCamera();
    }
}

}  // namespace calcora
