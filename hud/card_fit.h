#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// Keeps an outcome card as tall as what it shows: the reward pop-up has its room on the card
// while it is open, and once it is closed the card draws in by that room, so that no empty band
// is left between the result and the buttons. The card's shadow, drawn under it as a sibling,
// takes the card's size and scale, so that it grows with the card and draws in with it.
class CardFit : public Behaviour {
  public:
    // None on a card without a pop-up.
    Ref<GameObject> reward;
    Ref<GameObject> shadow;
    // The card's height with the pop-up open, and the height the pop-up's room takes.
    float fullHeight = 0.0f;
    float rewardRoom = 0.0f;

    void LateUpdate() override;
};

}  // namespace calcora
