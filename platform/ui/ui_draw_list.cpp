/*
 * Flattens the canvases into one list of draw items in painting order. Builder walks each canvas's
 * tree depth first, passing space and alpha down from parent to child, and gathers open dropdown
 * lists separately so that they can be appended after the graphics of all canvases.
 */
#include "platform/ui/ui_draw_list.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/ui_space.h"
#include "platform/world.h"

namespace calcora {

namespace {
struct Builder {
    std::vector<UiDrawItem> items;
    std::vector<UiDrawItem> lists;

    void Visit(const GameObject& object, const UiSpace& parentSpace, float parentAlpha) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        const UiNode node = InspectUiNode(object);
        // Returning before the children are visited is what hides the whole subtree.
        if (node.canvasOff) return;
        // Alpha multiplies down the tree: two nested groups at 0.5 leave a graphic of alpha 0.8 at
        // 0.2.
        const float alpha = parentAlpha * node.groupAlpha;
        // A canvas starts a fresh space, while an element without a rectangle passes its parent's
        // on.
        const UiSpace space = node.canvas ? CanvasSpace(*node.canvas)
                              : node.rect ? parentSpace.Child(*node.rect)
                                          : parentSpace;
        if (node.rect || node.canvas) {
            if (node.graphic && node.graphic->color.a * alpha > 0.0f) {
                items.push_back({UiDrawItem::Kind::Graphic, node.graphic, nullptr,
                                 space.ScreenRect(), space.scale, node.graphic->color.a * alpha});
            }
            if (node.dropdown && node.dropdown->expanded() && alpha > 0.0f) {
                lists.push_back({UiDrawItem::Kind::DropdownList, nullptr, node.dropdown,
                                 node.dropdown->ListScreenRect(), space.scale, alpha});
            }
        }
        for (const GameObject* child : object.children()) Visit(*child, space, alpha);
    }
};
}  // namespace

std::vector<UiDrawItem> BuildUiDrawList(World& world) {
    Builder builder;
    for (const Canvas* canvas : Canvas::InDrawOrder(world)) {
        // Groups above a canvas's object fade it too.
        const GameObject* parent = canvas->gameObject().parent();
        // Starts at the parent because Visit multiplies in the groups on the canvas's own object.
        const float alpha = parent ? CanvasGroup::AlphaOf(*parent) : 1.0f;
        builder.Visit(canvas->gameObject(), CanvasSpace(*canvas), alpha);
    }
    builder.items.insert(builder.items.end(), builder.lists.begin(), builder.lists.end());
    return std::move(builder.items);
}

}  // namespace calcora
