#include "platform/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    // The others go off before this one's listeners hear, so they see a settled group.
    if (value && !group.empty()) SwitchOffGroup();
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractable()) return;
    // A radio group always keeps one choice.
    if (isOn_ && !group.empty()) return;
    SetIsOn(!isOn_);
}

void Toggle::SwitchOffGroup() {
    const GameObject* parent = gameObject().parent();
    const std::vector<GameObject*> siblings = parent ? parent->children() : world().RootObjects();
    // Listeners may rebuild the hierarchy: gather the members first, then switch them.
    std::vector<Ref<Toggle>> members;
    for (const GameObject* sibling : siblings) {
        for (Toggle* t : sibling->GetComponents<Toggle>()) {
            if (t != this && t->group == group && t->isOn()) members.emplace_back(t);
        }
    }
    for (const Ref<Toggle>& member : members) {
        if (Toggle* t = member.get()) t->SetIsOn(false);
    }
}

}  // namespace calcora
