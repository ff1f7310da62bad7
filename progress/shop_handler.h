#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Image;
class Text;

// One skin button of the shop: previews its skin on tap; the shop's buy button then wears it
// or unlocks it for its price.
class ShopHandler : public Behaviour {
  public:
    Ref<Image> Icon;
    Ref<Text> Name;
    Ref<Text> Price;
    Ref<GameObject> calc;  // the coin sign, shown only while the price is not "0"
    std::string description;
    int32_t id = 0;
    std::string skin;  // material resource path
    Ref<GameObject> Boy;
    Ref<GameObject> Girl;
    Ref<GameObject> BuyButton;                   // Image and Button; a Text below it
    std::array<std::string, 3> BuyButtonImages;  // sprite paths: worn, wear, unlock
    glm::vec4 Purchased{1.0f};
    Ref<GameObject> contentPanel;
    // Where the shop tells the player what the buy button would do, or why it cannot.
    Ref<Text> Notice;

    // Binds its own button to PreviewClothes, and the buy button to BuyClothes when no other
    // skin button has.
    void Awake() override;
    void Update() override;

    void PreviewClothes();
    void BuyClothes();
    void ChangeClothes();

  private:
    void SetBuyButton(int image, const glm::vec4& color, bool usable);
    void Tell(std::string words) const;
};

}  // namespace calcora
