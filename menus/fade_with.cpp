/*
 * Copies alpha alone, leaving the target's colour, and needs both graphics set.
 */
#include "menus/fade_with.h"

#include "platform/ui/graphic.h"

namespace calcora {

void FadeWith::LateUpdate() {
    const Graphic* from = source.get();
    Graphic* to = target.get();
    if (from && to) to->color.a = from->color.a;
}

}  // namespace calcora
