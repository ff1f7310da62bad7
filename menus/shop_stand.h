#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;

// The hub has one pair of character models. While the shop's canvas is up they stand on the
// shop's podium, where the skins are tried on, and only the character being dressed shows;
// otherwise they stand where the set put them and show while the camera is near them. The stand
// takes them out of the set so that the set's culling and the shop do not both switch them.
class ShopStand : public Behaviour {
  public:
    Ref<GameObject> girl;
    Ref<GameObject> boy;
    Ref<GameObject> shopCanvas;
    Ref<GameObject> eye;  // the hub camera
    glm::vec3 girlAtShop{0.0f};
    glm::vec3 boyAtShop{0.0f};
    glm::vec2 reach{19.0f, 8.0f};  // as the set's culling reaches

    void Start() override;
    void LateUpdate() override;

  private:
    void Place(GameObject* model, glm::vec3 at, bool shown) const;

    glm::vec3 girlHome_{0.0f};
    glm::vec3 boyHome_{0.0f};
};

}  // namespace calcora
