#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// Shows the strength bonus that the equipped power-ups give, as the shop changes it.
class StrengthBonusText : public Behaviour {
  public:
    Ref<Text> text;

    void LateUpdate() override;
};

}  // namespace calcora
