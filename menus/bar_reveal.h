#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

// Shows the rows of a bar that grows and shrinks (the hub's options bar) only while the bar is
// tall enough to hold them, so that rows appear one by one as it opens and none stands outside
// it while it is closed. The first child, the bar's own button, always shows.
class GameObject;

class BarReveal : public Behaviour {
  public:
    void LateUpdate() override;

    // What the open bar lies over: hidden while any row of the bar shows.
    std::vector<Ref<GameObject>> covered;
};

}  // namespace calcora
