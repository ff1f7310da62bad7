/*
 * Keeps one element's screen rectangle beside a snapshot of the inputs it came from, so that
 * asking again costs comparisons instead of a full layout. Each request goes through Holds, which
 * compares the snapshot with the live values, and a mismatch sends it to Remake, which takes a new
 * snapshot and asks SpaceOf for the rectangle. One memo holds one element at a time, so asking for
 * different objects in turn remakes it each time.
 */
#include "platform/ui/ui_space_memo.h"

#include <cstring>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace calcora {

namespace {

// Bitwise, so that a change of sign of zero or a NaN also works the space out again.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

RectPlacement PlacementOf(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

bool SamePlacement(const RectPlacement& a, const RectTransform& b) {
    return SameBits(a.anchorMin, b.anchorMin) && SameBits(a.anchorMax, b.anchorMax) &&
           SameBits(a.pivot, b.pivot) && SameBits(a.position, b.anchoredPosition) &&
           SameBits(a.size, b.sizeDelta);
}

}  // namespace

const Rect& UiSpaceMemo::ScreenRect(const GameObject& object) {
    // The reference is to the memo's own field, so a later call that remakes the memo changes what
    // it shows.
    if (!Holds(object)) Remake(object);
    return screenRect_;
}

bool UiSpaceMemo::Holds(const GameObject& object) const {
    // Has to come first: the kept canvas and level pointers are followed below, and an unchanged
    // structure version is what vouches for them.
    if (structureVersion_ != object.world().structureVersion() || object_ != &object) return false;
    const Screen& screen = object.world().screen();
    if (screen.width != screenWidth_ || screen.height != screenHeight_) return false;
    if (canvas_ && !(SameBits(canvas_->referenceResolution, referenceResolution_) &&
                     SameBits(canvas_->minimumWidth, minimumWidth_))) {
        return false;
    }
    for (const Level& level : levels_) {
        const Transform& t = level.rect->transform();
        if (!SamePlacement(level.placement, *level.rect) ||
            !SameBits(level.rotation, t.localRotation()) ||
            !SameBits(level.scale, t.localScale())) {
            return false;
        }
    }
    return true;
}

void UiSpaceMemo::Remake(const GameObject& object) {
    World& world = object.world();
    structureVersion_ = world.structureVersion();
    object_ = &object;
    levels_.clear();
    canvas_ = nullptr;
    // The same walk as SpaceOf's: up to the nearest canvas, each element's first RectTransform.
    for (const GameObject* at = &object; at && !canvas_; at = at->parent()) {
        const RectTransform* rect = nullptr;
        for (const auto& c : at->components()) {
            if (c->destroyPending()) continue;
            if ((canvas_ = ComponentAs<Canvas>(c.get()))) break;
            if (!rect) rect = ComponentAs<RectTransform>(c.get());
        }
        // An element with the canvas on it adds no level, even if its RectTransform was met before
        // the Canvas.
        if (canvas_ || !rect) continue;
        levels_.push_back({rect, PlacementOf(*rect), rect->transform().localRotation(),
                           rect->transform().localScale()});
    }
    if (canvas_) {
        referenceResolution_ = canvas_->referenceResolution;
        minimumWidth_ = canvas_->minimumWidth;
    }
    screenWidth_ = world.screen().width;
    screenHeight_ = world.screen().height;
    screenRect_ = SpaceOf(object).ScreenRect();
}

}  // namespace calcora
