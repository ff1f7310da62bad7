#include "bot/tap_list.h"

#include "bot/reachable_control.h"
#include "menus/moving_camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

namespace {
// Frames between two taps, as the hub walker waits: what came up is seen before the next tap.
constexpr int kLookFrames = 20;
}  // namespace

void TapList::Step(World& world) {
    if (done()) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (const MovingCamera* rig = MovingCamera::instance(world); rig && rig->moveMe) return;
    GameObject* control = ReachableControl(world, names_[next_]);
    if (!control) return;
    world.input().Tap(control->GetComponent<RectTransform>()->ScreenRect().center());
    ++next_;
    wait_ = kLookFrames;
}

}  // namespace calcora
