#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// A character preview: shows the girl or the boy, whichever "GENDER" chooses, wearing the skin
// the shop put on.
class CharacterController : public Behaviour {
  public:
    // The two models (set in the scene).
    Ref<GameObject> Boy;
    Ref<GameObject> Girl;
    // The "GENDER" value last applied, and the skin path read when the scene started.
    int gender = 0;
    std::string skin;

    void Start() override;
    void Update() override;

  private:
    void Show(bool boy);
    void Wear(const Ref<GameObject>& model, const std::string& path);
};

}  // namespace calcora
