#pragma once

#include <string>

#include "flow/round_mode.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// Tells the player where the round stands: the chapter and stage (or the mode) and which
// question of the stage is on show.
class RoundPlace : public Behaviour {
  public:
    // "Chapter 2 · Stage 5" in story mode (the chapter is the difficulty); the mode's name
    // otherwise; "" for a number that names no mode.
    static std::string PlaceText(RoundMode mode, int difficulty, int stage);
    // "3 / 6"; "" when the stage has no questions to count.
    static std::string CountText(int number, int total);

    void Start() override;
    void LateUpdate() override;

    Ref<Text> place;
    // The count's line; the arena's equations are not counted (its round ends by time alone).
    Ref<Text> count;
    Ref<GameObject> countLine;
};

}  // namespace calcora
