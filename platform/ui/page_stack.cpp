/*
 * Collects the texts of the page each stack would show next, as draw items. NextPageTexts picks
 * the page from the active flags of a stack's children, then CollectTexts walks it depth first,
 * handing each element's space down so that nested rectangles and scales compose.
 */
#include "platform/ui/page_stack.h"

#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_space.h"
#include "platform/world.h"

namespace calcora {

namespace {
void CollectTexts(const GameObject& object, const UiSpace& parentSpace,
                  std::vector<UiDrawItem>& out) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const UiSpace space = rect ? parentSpace.Child(*rect) : parentSpace;
    const Text* text = object.GetComponent<Text>();
    if (text && text->enabled() && !text->text.empty() && text->color.a > 0.0f) {
        out.push_back({UiDrawItem::Kind::Graphic, text, nullptr, space.ScreenRect(), space.scale,
                       text->color.a});
    }
    for (const GameObject* child : object.children()) {
        // Tests activeSelf because the page is not shown yet: activeInHierarchy would be false for
        // everything below it.
        if (child->activeSelf() && !child->destroyPending()) CollectTexts(*child, space, out);
    }
}
}  // namespace

std::vector<UiDrawItem> NextPageTexts(World& world) {
    std::vector<UiDrawItem> out;
    for (const PageStack* stack : world.FindObjectsOfType<PageStack>(true)) {
        const GameObject& object = stack->gameObject();
        const GameObject* parent = object.parent();
        if (!stack->enabled() || object.destroyPending() ||
            (parent && !parent->activeInHierarchy()))
            continue;
        // A closed stack opens on its first page.
        const std::vector<GameObject*>& pages = object.children();
        size_t next = 0;
        // The last active page decides: with the second of three open, next is 2. With the last
        // one open, next equals the page count and the stack is skipped.
        for (size_t i = 0; object.activeSelf() && i < pages.size(); ++i) {
            if (pages[i]->activeSelf()) next = i + 1;
        }
        if (next >= pages.size() || pages[next]->destroyPending()) continue;
        const GameObject& page = *pages[next];
        CollectTexts(page, SpaceOf(*page.parent()), out);
    }
    return out;
}

}  // namespace calcora
