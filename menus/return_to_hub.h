#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"

namespace calcora {

// The short stop on the way back from a match: the screen clears, holds its message a moment,
// fades to black and the hub loads.
class ReturnToHub : public Behaviour {
  public:
    static constexpr double kHoldSeconds = 0.8;

    void Start() override;

  private:
    Routine Return();
};

}  // namespace calcora
