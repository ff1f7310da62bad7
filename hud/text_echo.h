#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// Repeats another text on this object's text, so that what the question panel says stays
// readable in the small bar it shrinks into.
class TextEcho : public Behaviour {
  public:
    Ref<Text> source;

    void LateUpdate() override;
};

}  // namespace calcora
