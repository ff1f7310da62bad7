#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/shop.h"

namespace calcora {

class GameObject;
class World;

// The power-up shop page: one list of buttons per equip slot, built from the power-up
// catalogue and coloured by what the player's level and coins allow. One per menu scene.
class PowerUpController : public Behaviour {
  public:
    static PowerUpController* Instance(World& world);

    std::string PowerUps = "PowerUps";  // the catalogue text asset
    Shop thisShop;
    Ref<GameObject> contentPanel1;
    Ref<GameObject> contentPanel2;
    Ref<GameObject> contentPanel3;
    // A registered template whose root carries a PowerUpHandler (and a Button and an Image),
    // wired to its own icon and price text and to the page's detail view, slots and lists.
    std::string buttonTemplate = "UI/PowerUpButton";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MakeButtons();
    // Recolours every power-up button for the player's present level and coins.
    void CheckPurchaseReq();
};

}  // namespace calcora
