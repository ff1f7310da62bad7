#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/level_base.h"

namespace calcora {

class GameObject;
class Image;

// Shows the player's level and experience bar. The bar is the total experience against the
// next threshold; the text on the third child of this object shows the two numbers.
class LevelHandler : public Behaviour {
  public:
    Ref<Image> Fill;
    Ref<GameObject> Level;  // carries the Text of the level

    void Awake() override;
    void Update() override;

  private:
    LevelBase lb_;
};

}  // namespace calcora
