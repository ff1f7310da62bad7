#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// The question bar at the top makes room for the question panel: it fades out as the panel
// grows out of it and comes back as the panel shrinks into it, so the question is never shown
// twice, one above the other.
class QuestionChip : public Behaviour {
  public:
    Ref<GameObject> panel;

    void LateUpdate() override;
};

}  // namespace calcora
