/*
 * Recounts the holder's live children each frame, places them on a grid and reveals those of the
 * current page. The buttons only change the page number; LateUpdate applies it.
 */
#include "menus/list_pager.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

int ListPager::Entries() const {
    const GameObject* list = holder.get();
    if (!list) return 0;
    // Entries awaiting destruction are still children, so counting them would leave gaps or an
    // extra page.
    return static_cast<int>(
        std::count_if(list->children().begin(), list->children().end(),
                      [](const GameObject* e) { return !e->destroyPending(); }));
}

int ListPager::pageCount() const {
    const int perPage = std::max(1, columns * rows);
    // Rounds up: 9 entries at 8 a page give (9 + 7) / 8 = 2. An empty list still has one page.
    return std::max(1, (Entries() + perPage - 1) / perPage);
}

void ListPager::NextPage() {
    page = (page + 1) % pageCount();
}

void ListPager::PreviousPage() {
    // Adding the count first keeps the remainder from going negative: page 0 of 4 wraps to 3.
    page = (page + pageCount() - 1) % pageCount();
}

void ListPager::LateUpdate() {
    GameObject* list = holder.get();
    if (!list) return;
    const int perPage = std::max(1, columns * rows);
    // The list may have shrunk since the page was chosen.
    page = std::clamp(page, 0, pageCount() - 1);
    int index = 0;
    for (GameObject* entry : list->children()) {
        if (entry->destroyPending()) continue;
        // With 2 columns and 4 rows, index 11 falls on page 1 as cell 3: column 1, row 1.
        const int onPage = index % perPage;
        const bool shown = index / perPage == page;
        ++index;
        // Faded out, not switched off: an entry stays what the game finds by its tag.
        auto* group = entry->GetComponent<CanvasGroup>();
        if (!group) group = entry->AddComponent<CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = group->blocksRaycasts = shown;
        if (auto* place = entry->GetComponent<RectTransform>()) {
            place->anchorMin = place->anchorMax = place->pivot = {0.0f, 0.0f};
            place->anchoredPosition = {step.x * static_cast<float>(onPage % columns),
                                       step.y * static_cast<float>(onPage / columns)};
        }
    }
    if (Text* text = pageText.get())
        text->text = std::to_string(page + 1) + " / " + std::to_string(pageCount());
}

}  // namespace calcora
