#include "platform/ui/ui_node.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace calcora {

UiNode InspectUiNode(const GameObject& object) {
    UiNode node;
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        // The object is active (the walks check), so this fails only for disabled or dying ones.
        if (!c->isActiveAndEnabled()) {
            if (ComponentAs<Canvas>(c)) node.canvasOff = true;
            continue;
        }
        // Splitting behaviours from plain components first halves the failed casts.
        if (ComponentAs<Behaviour>(c)) {
            if (auto* g = ComponentAs<Graphic>(c)) {
                if (!node.graphic) node.graphic = g;
            } else if (auto* d = ComponentAs<Dropdown>(c)) {
                node.dropdown = d;
            }
        } else if (auto* rt = ComponentAs<RectTransform>(c)) {
            node.rect = rt;
        } else if (auto* group = ComponentAs<CanvasGroup>(c)) {
            node.groupAlpha *= group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* canvas = ComponentAs<Canvas>(c)) {
            node.canvas = canvas;
        }
    }
    return node;
}

}  // namespace calcora
