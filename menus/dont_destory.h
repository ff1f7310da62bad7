#pragma once

#include "platform/behaviour.h"

namespace calcora {

// Keeps its object (and the tree it is in) across later scene loads.
class DontDestory : public Behaviour {
  public:
    void Start() override;
};

}  // namespace calcora
