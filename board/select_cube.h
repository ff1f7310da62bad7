#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// The glowing placeholder above a cube: tapping it brings a used cube back onto the board.
class SelectCube : public Behaviour {
  public:
    // The cube under the placeholder.
    Ref<GameObject> obj;

    bool HandlesPointer() const override { return true; }
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace calcora
