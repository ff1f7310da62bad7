#include "platform/ui/ui_pick.h"

#include <algorithm>
#include <cmath>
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

// A rounded image takes the presses on its face only: the corners its rounding leaves out show
// what lies behind (a round button's square would take the taps meant for the cubes beside it).
bool OnFace(const Graphic& graphic, const UiSpace& space, glm::vec2 point) {
    const Rect r = space.ScreenRect();
    if (!r.Contains(point)) return false;
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || image->cornerRadius <= 0.0f) return true;
    // Rounded as it is drawn: the radius at most half the shorter side.
    const float radius =
        std::min(image->cornerRadius * std::min(std::abs(space.scale.x), std::abs(space.scale.y)),
                 0.5f * std::min(r.width, r.height));
    if (radius <= 0.0f) return true;
    const glm::vec2 inner = glm::clamp(point, glm::vec2(r.x, r.y) + radius,
                                       glm::vec2(r.x + r.width, r.y + r.height) - radius);
    const glm::vec2 out = (point - inner) / radius;
    return glm::dot(out, out) <= 1.0f;
}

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
        OnFace(*node.graphic, space, point)) {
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
