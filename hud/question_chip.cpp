/*
 * Derives this object's opacity each frame from the panel's vertical scale and keeps no state
 * between frames.
 */
#include "hud/question_chip.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"

namespace calcora {

void QuestionChip::LateUpdate() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    const GameObject* shown = panel.get();
    if (!group) return;
    // A missing or inactive panel counts as 0, leaving the bar opaque; scale 0.25 gives alpha
    // 0.75.
    const float grown = shown && shown->activeInHierarchy()
                            ? std::clamp(shown->transform().localScale().y, 0.0f, 1.0f)
                            : 0.0f;
    group->alpha = 1.0f - grown;
}

}  // namespace calcora
