#pragma once

#include "platform/behaviour.h"

namespace calcora {

// A panel that slides open by growing its width: what it holds fades in as it opens and cannot
// be tapped until it is fully open. Closed, it is a panel of no width whose rows' texts and
// buttons would still show.
class FadeWhileClosed : public Behaviour {
  public:
    float openWidth = 1.0f;

    void LateUpdate() override;
};

}  // namespace calcora
