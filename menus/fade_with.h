#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Graphic;

// Keeps a graphic as opaque as another: a mark drawn over a badge comes and goes with the badge,
// whose opacity game code sets.
class FadeWith : public Behaviour {
  public:
    Ref<Graphic> source;
    Ref<Graphic> target;

    void LateUpdate() override;
};

}  // namespace calcora
