#include "platform/ui/ui_pick.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/ui_space.h"
#include "platform/world.h"

namespace calcora {

namespace {
// Later children draw over earlier ones and every child over its parent, so the walk goes
// backwards through the children before it tries the object itself.
GameObject* PickIn(GameObject& object, const UiSpace& parentSpace, glm::vec2 point) {
    if (!object.activeInHierarchy() || object.destroyPending()) return nullptr;
    const UiNode node = InspectUiNode(object);
    if (!node.blocksRaycasts || node.canvasOff) return nullptr;
    const UiSpace space = node.canvas ? CanvasSpace(*node.canvas)
                          : node.rect ? parentSpace.Child(*node.rect)
                                      : parentSpace;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = PickIn(**it, space, point)) return hit;
    }
    if (node.graphic && node.graphic->raycastTarget && node.rect &&
        space.ScreenRect().Contains(point)) {
        return &object;
    }
    return nullptr;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace

GameObject* PickUIElement(World& world, glm::vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    // An open list lies over everything else.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Dropdown* d = (*it)->openDropdown();
        if (!d || !d->expanded() || !d->isActiveAndEnabled()) continue;
        if (GroupsBlockRaycasts(d->gameObject()) && d->ListScreenRect().Contains(screen)) {
            return &d->gameObject();
        }
    }
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const GameObject* parent = canvas.gameObject().parent();
        if (parent && !GroupsBlockRaycasts(*parent)) continue;
        if (GameObject* hit = PickIn(canvas.gameObject(), CanvasSpace(canvas), screen)) return hit;
    }
    return nullptr;
}

}  // namespace calcora
