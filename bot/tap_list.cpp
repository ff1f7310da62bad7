#include "bot/tap_list.h"

#include "bot/reachable_control.h"
#include "menus/moving_camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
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
    const std::string& entry = names_[next_];
    const size_t typed = entry.find('=');
    GameObject* control = ReachableControl(world, entry.substr(0, typed));
    if (!control) return;
    if (InputField* field = control->GetComponent<InputField>(); field && typed != entry.npos) {
        field->SetText(entry.substr(typed + 1));
    } else {
        world.input().Tap(control->GetComponent<RectTransform>()->ScreenRect().center());
    }
    ++next_;
    wait_ = kLookFrames;
}

}  // namespace calcora
