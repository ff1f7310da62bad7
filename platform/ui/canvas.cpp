#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

float Canvas::scaleFactor() const {
    const float referenceShort = std::min(referenceResolution.x, referenceResolution.y);
    if (referenceShort <= 0.0f) return 1.0f;
    const Screen& screen = world().screen();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // By the short side, so that 4:3 and 21:9 show the same sizes and only the room beside the
    // layout changes; a window narrower than the layout (a phone held upright) shrinks it as
    // far as keeps its width, and the room it gains is height.
    const float narrowest = minimumWidth > 0.0f ? minimumWidth : referenceShort * kNarrowestAspect;
    return std::min(std::min(width, height) / referenceShort, width / narrowest);
}

glm::vec2 Canvas::size() const {
    const Screen& screen = world().screen();
    const float scale = scaleFactor();
    if (scale <= 0.0f) return {0.0f, 0.0f};
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / scale;
}

void Canvas::OnAttached() {
    next_ = world().instances().Get<Canvas>();
    world().instances().Set<Canvas>(this);
}

void Canvas::OnDetached() {
    Instances& instances = world().instances();
    Canvas* head = instances.Get<Canvas>();
    if (head == this) {
        instances.Set<Canvas>(next_.get());
        return;
    }
    for (Canvas* c = head; c; c = c->next_.get()) {
        if (c->next_.get() == this) {
            c->next_ = next_;
            return;
        }
    }
}

Dropdown* Canvas::openDropdown() const {
    return openDropdown_.get();
}

std::vector<Canvas*> Canvas::InDrawOrder(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c = world.instances().Get<Canvas>(); c; c = c->next_.get()) {
        if (!c->isActiveAndEnabled()) continue;
        const GameObject* parent = c->gameObject().parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    // The list is newest first; equal orders draw in the order the canvases were made.
    std::reverse(out.begin(), out.end());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled()) alpha *= g->alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace calcora
