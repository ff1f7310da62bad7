#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class Text;

// One power-up button of the shop (tag "PowerUp", with a Button and an Image): a tap shows its
// details and, in the selected slot, buys it or equips it.
class PowerUpHandler : public Behaviour {
  public:
    std::string icon;  // sprite resource path
    std::string powerupName;
    int32_t armor = 0;
    int32_t price = 0;  // 0 once bought, or when free
    std::string description;
    int32_t id = 0;
    int32_t level = 0;  // player level required

    Ref<Image> Icon;
    Ref<Text> Cost;
    Ref<Image> BigIcon;
    Ref<Text> Name;
    Ref<Text> Description;
    Ref<GameObject> ContentSlot;  // parent of the three equip slots
    Ref<GameObject> PowerupContent1;
    Ref<GameObject> PowerupContent2;
    Ref<GameObject> PowerupContent3;
    // Where the page tells the player why a tap bought or equipped nothing.
    Ref<Text> Notice;

    // Tags its object "PowerUp" and binds its button to HandlePowerup.
    void Awake() override;
    void HandlePowerup();

  private:
    // The first button with this id in each of the three lists.
    void SetClickableInLists(int32_t powerUpId, bool clickable) const;
    void Equip(GameObject& slotObject, int slot);
    void Buy();
    void Tell(std::string words) const;
};

}  // namespace calcora
