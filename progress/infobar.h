#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
class Text;
class World;

// The bar that shows the coins, the experience and the device battery.
class Infobar : public Behaviour {
  public:
    Ref<Text> coins;
    Ref<Text> battPerc;
    Ref<Text> exp;
    Ref<Image> batt;        // its width shows the battery level
    Ref<Image> battCharge;  // shown while charging or full
    int32_t currentMoney = 0;

    // While set, the shown coins run up to the stored balance instead of jumping to it. Set by
    // the wallet when coins are added; one flag per World, shared by every bar in it.
    static bool startIncrement(World& world);
    static void SetStartIncrement(World& world, bool value);

    void Awake() override;
    void FixedUpdate() override;

  private:
    void StepCoins();
    void ShowBattery();
};

}  // namespace calcora
