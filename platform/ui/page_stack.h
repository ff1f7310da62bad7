#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui/ui_draw_list.h"

namespace calcora {

class World;

// An element whose children are pages shown one at a time, in their order (a tutorial's cards).
// The page after the open one, or the first while none is open, is the one a tap shows next:
// the renderer prepares its texts in the frames before, so that turning a page does not render
// all of them in the frame it turns.
class PageStack : public Component {};

// The texts of each stack's next page, laid out as they will be drawn (their graphic, screen
// rectangle and scale; their alpha their own), first drawn first. Only stacks whose parent is
// shown count, and only the texts the page itself would show: those under an element that stays
// hidden with the page open, or disabled, are left out.
std::vector<UiDrawItem> NextPageTexts(World& world);

}  // namespace calcora
