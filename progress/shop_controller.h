#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/item.h"
#include "progress/shop.h"

namespace calcora {

class GameObject;
class World;

// The hub's skin shop: reads the catalogue, builds one skin button per item for each
// character, switches between the girl and the boy, and dresses the shown character in its
// worn skin. One per menu scene.
class ShopController : public Behaviour {
  public:
    static ShopController* Instance(World& world);

    std::string Items = "Items";  // the catalogue text asset
    std::string jsonData;
    Shop thisShop;
    std::vector<Item> displayList;
    Ref<GameObject> contentPanel;     // the visible skin list
    Ref<GameObject> ContainerMale;    // hidden holder of the boy's buttons while the girl shows
    Ref<GameObject> ContainerFemale;  // and of the girl's while the boy shows
    // A registered template whose root carries a ShopHandler wired to its own icon, name, price
    // and coin sign and to the scene's models, buy button and visible list.
    std::string buttonTemplate = "UI/SkinButton";
    Ref<GameObject> FemaleGender;  // the two character buttons (Image and Button)
    Ref<GameObject> MaleGender;
    Ref<GameObject> Boy;
    Ref<GameObject> Girl;
    int Gender = 0;

    // Shared by all skin buttons: they revert the model to the worn skin once on leaving the
    // shop and once after a character switch.
    bool changeBack = false;
    bool charChange = false;
    // Whether the hub camera shows the shop section.
    bool shop = false;
    // For the hub camera: entering the shop also clears `changeBack`.
    void SetShopShown(bool shown);

    // Binds the two character buttons to their toggles.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MakeButtons();
    void ChangeClothes();
    // The girl's button: switches to the boy while the girl is shown.
    void ToggleFemale();
    // The boy's button: switches to the girl while the boy is shown.
    void ToggleMale();

  private:
    void Toggle(int from);
    void BuildButton(const Item& item, GameObject* parent, const std::vector<int32_t>& bought);
};

}  // namespace calcora
