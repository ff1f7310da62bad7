#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class Prefs;
class Text;

// The strength bonus of what the three slots hold: "Powerup1 Armor" + "Powerup2 Armor" +
// "Powerup3 Armor".
int32_t EquippedArmour(const Prefs& prefs);

// One equip slot of the power-up shop (with a Button). The scene holds one, "Slot" with slotId
// 0; it makes "Slot(Clone)" (1) and that one "Slot(Clone)(Clone)" (2) from the slot template.
// The selected slot is the one whose button is not clickable.
class SlotHandler : public Behaviour {
  public:
    int32_t slotId = 0;  // the slot's keys use slotId + 1
    int32_t id = 0;      // the equipped power-up, 0 for none
    Ref<Image> Icon;
    Ref<GameObject> SelRotation;  // the turning selection ring
    Ref<Image> BigIcon;
    Ref<Text> Name;
    Ref<Text> Description;
    Ref<GameObject> PowerupScroll1;
    Ref<GameObject> PowerupScroll2;
    Ref<GameObject> PowerupScroll3;
    Ref<GameObject> PowerupContent1;
    Ref<GameObject> PowerupContent2;
    Ref<GameObject> PowerupContent3;
    // A registered template whose root carries a SlotHandler (and a Button) wired to its own
    // icon image; the copy takes the page's objects from this slot.
    std::string slotTemplate = "UI/PowerUpSlot";

    // Binds its button to HandleClick.
    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleClick();
    // Empties the slot: its keys are cleared, the power-up's button can be chosen again and the
    // strength bonus loses its armour.
    void Unequip();

  private:
    void MakeNextSlot();
    Routine MarkEquipped();
};

}  // namespace calcora
