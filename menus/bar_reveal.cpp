/*
 * Measures each row after the first against the bar's present height, then hides the covered
 * objects if at least one row fitted.
 */
#include "menus/bar_reveal.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void BarReveal::LateUpdate() {
    RectTransform* bar = GetComponent<RectTransform>();
    if (!bar) return;
    const Rect inside = bar->rect();
    const auto& rows = gameObject().children();
    bool anyShown = false;
    for (size_t i = 1; i < rows.size(); ++i) {
        RectTransform* row = rows[i]->GetComponent<RectTransform>();
        if (!row) continue;
        const Rect at = row->LayoutIn(inside);
        // Hidden rows are measured too, or they could not come back; a row ending exactly on the
        // bar's edge fits.
        const bool fits = at.y + at.height <= inside.y + inside.height;
        rows[i]->SetActive(fits);
        anyShown = anyShown || fits;
    }
    for (const Ref<GameObject>& part : covered) {
        if (GameObject* object = part.get()) object->SetActive(!anyShown);
    }
}

}  // namespace calcora
