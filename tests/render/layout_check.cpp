#include "render/layout_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "menus/world_point_follower.h"
#include "platform/game_object.h"
#include "platform/render/text_fit.h"
#include "platform/render/text_fonts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_pick.h"
#include "platform/world.h"

namespace calcora {

namespace {

// Rounding of layouts to pixels is no fault.
constexpr float kSlack = 1.0f;

bool Inside(const Rect& r, const Rect& window) {
    return r.x >= window.x - kSlack && r.y >= window.y - kSlack &&
           r.x + r.width <= window.x + window.width + kSlack &&
           r.y + r.height <= window.y + window.height + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool Within(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
    return out.str();
}

// A card pinned to a place in the 3D set passes through the window's edge as the camera moves,
// as the set does.
bool PassingBy(const GameObject& object, const Rect& window) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<WorldPointFollower>()) {
            return !Inside(o->GetComponent<RectTransform>()->ScreenRect(), window);
        }
    }
    return false;
}

// Some point of the control, its middle or near a corner, takes the tap itself: one wholly
// behind an overlay or other controls is not on the screen.
bool OnScreen(World& world, const GameObject& control, const Rect& r) {
    const glm::vec2 inset = glm::min(glm::vec2(r.width, r.height) * 0.25f, glm::vec2(8.0f));
    const glm::vec2 lo{r.x + inset.x, r.y + inset.y};
    const glm::vec2 hi{r.x + r.width - inset.x, r.y + r.height - inset.y};
    for (const glm::vec2 point :
         {r.center(), lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        if (Within(PickUIElement(world, point), &control)) return true;
    }
    return false;
}

// Where the glyphs of a fitted text lie in its box.
Rect Ink(const Rect& box, glm::ivec2 measured, TextAnchor alignment) {
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float width = std::min(box.width, static_cast<float>(measured.x));
    const float height = std::min(box.height, static_cast<float>(measured.y));
    return {box.x + (box.width - width) * 0.5f * static_cast<float>(column),
            box.y + (box.height - height) * 0.5f * static_cast<float>(row), width, height};
}

Rect Clip(const Rect& r, const Rect& window) {
    const glm::vec2 lo = glm::max(glm::vec2(r.x, r.y), glm::vec2(window.x, window.y));
    const glm::vec2 hi = glm::min(glm::vec2(r.x + r.width, r.y + r.height),
                                  glm::vec2(window.x + window.width, window.y + window.height));
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// The face a text is written on: the nearest image above it, else the text's own box.
Rect BackingOf(const GameObject& text) {
    for (const GameObject* o = text.parent(); o; o = o->parent()) {
        if (o->GetComponent<Image>()) return o->GetComponent<RectTransform>()->ScreenRect();
    }
    return text.GetComponent<RectTransform>()->ScreenRect();
}

struct Control {
    const GameObject* object;
    Rect rect;
};

}  // namespace

std::vector<std::string> LayoutFaults(World& world, TextFonts& text) {
    const Rect window{0.0f, 0.0f, static_cast<float>(world.screen().width),
                      static_cast<float>(world.screen().height)};
    std::vector<std::string> faults;
    std::vector<Control> controls;
    const std::vector<UiDrawItem> items = BuildUiDrawList(world);
    auto shows = [&](const UiDrawItem& item) {
        return item.kind == UiDrawItem::Kind::Graphic && item.alpha >= 0.05f &&
               item.screenRect.width >= 1.0f && item.screenRect.height >= 1.0f &&
               !PassingBy(item.graphic->gameObject(), window);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        if (!shows(item)) continue;
        const Rect& r = item.screenRect;
        const GameObject& object = item.graphic->gameObject();
        if (const auto* label = dynamic_cast<const Text*>(item.graphic)) {
            if (label->text.empty() || !Overlap(r, window)) continue;
            const std::string name = object.name() + " \"" + label->text + "\"";
            if (!Inside(r, window)) faults.push_back(name + " leaves the window " + Describe(r));
            const int px = static_cast<int>(std::round(label->fontSize * item.scale.y));
            const int minPx = static_cast<int>(label->minSize * item.scale.y);
            const FittedText fitted = FitText(text, label->text, {r.width, r.height}, px,
                                              label->bold, label->wrap, label->bestFit, minPx);
            if (!fitted.fits) {
                faults.push_back(name + " is cut: it needs " + std::to_string(fitted.measured.x) +
                                 " x " + std::to_string(fitted.measured.y) + " px at " +
                                 std::to_string(fitted.pixelSize) + " px in " + Describe(r));
            }
            // What is drawn over the words hides them, up to an overlay over the whole window:
            // what lies behind that is set back on purpose.
            const Rect ink = Ink(r, fitted.measured, label->alignment);
            for (size_t j = i + 1; j < items.size(); ++j) {
                const UiDrawItem& over = items[j];
                if (!shows(over)) continue;
                if (Inside(window, over.screenRect) && over.alpha >= 0.15f) break;
                if (over.alpha < 0.5f) continue;
                if (dynamic_cast<const Text*>(over.graphic)) continue;
                if (!Overlap(ink, over.screenRect)) continue;
                // Laid over all the words or the whole face they are on, it hides them on
                // purpose.
                if (Inside(ink, over.screenRect) ||
                    Inside(Clip(BackingOf(object), window), over.screenRect))
                    break;
                {
                    faults.push_back(over.graphic->gameObject().name() + " " +
                                     Describe(over.screenRect) + " covers " + name + " " +
                                     Describe(ink));
                }
            }
            continue;
        }
        const Selectable* control = object.GetComponent<Selectable>();
        if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
        // A control over the whole window is the backdrop that keeps taps from the board.
        if (Inside(window, r) || !OnScreen(world, object, r)) continue;
        controls.push_back({&object, r});
        if (!Inside(r, window))
            faults.push_back(object.name() + " leaves the window " + Describe(r));
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (Within(a.object, b.object) || Within(b.object, a.object)) continue;
            if (Overlap(a.rect, b.rect)) {
                faults.push_back(a.object->name() + " " + Describe(a.rect) + " overlaps " +
                                 b.object->name() + " " + Describe(b.rect));
            }
        }
    }
    return faults;
}

}  // namespace calcora
