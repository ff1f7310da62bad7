#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// Keeps an outcome card as tall as what it shows: the reward pop-up has its room on the card
// while it is open, and once it is closed the card draws in by that room, so that no empty band
// is left between the result and the buttons.
class CardFit : public Behaviour {
  public:
    Ref<GameObject> reward;
    // The card's height with the pop-up open, and the height the pop-up's room takes.
    float fullHeight = 0.0f;
    float rewardRoom = 0.0f;

    void LateUpdate() override;
};

}  // namespace calcora
