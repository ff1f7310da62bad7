/*
 * Sizes a card from the state of its reward pop-up late in each frame, then copies size and scale
 * to its shadow.
 */
#include "hud/card_fit.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

void CardFit::LateUpdate() {
    RectTransform* card = GetComponent<RectTransform>();
    if (!card) return;
    const GameObject* popUp = reward.get();
    // A missing pop-up counts as closed and gives the shorter height.
    card->sizeDelta.y = popUp && popUp->activeSelf() ? fullHeight : fullHeight - rewardRoom;
    if (GameObject* under = shadow.get()) {
        if (RectTransform* rect = under->GetComponent<RectTransform>()) {
            rect->sizeDelta = card->sizeDelta;
        }
        under->transform().SetLocalScale(transform().localScale());
    }
}

}  // namespace calcora
