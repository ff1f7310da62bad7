#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// Shows the title of the player's level band, which changes as the player levels up.
class LevelBandText : public Behaviour {
  public:
    Ref<Text> text;

    void Update() override;
};

}  // namespace calcora
