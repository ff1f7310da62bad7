#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class LevelManager;

// Opens the stage's exit cave when the stage-clear screen comes up in story mode.
class CaveOpener : public Behaviour {
  public:
    Ref<LevelManager> levels;
    Ref<GameObject> stageClear;  // the stage-clear screen's parent

    void LateUpdate() override;

  private:
    bool opened_ = false;
};

}  // namespace calcora
