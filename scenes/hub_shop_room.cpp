/*
 * Builds the shop's two pages, skins and power-ups, with their tabs and wallet on one canvas, and
 * the controllers and the model stand as objects outside it. List buttons and slots are registered
 * as templates, which run when something instantiates them. The two button templates keep a copy
 * of a page struct, so a page must create its lists, labels and buttons before it registers them.
 * The handlers on those buttons then share one buy button or detail card. The tabs fade the skin
 * page but switch the power-up page on and off.
 */
#include "scenes/hub_shop_room.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "menus/fit_to_width.h"
#include "menus/moving_camera.h"
#include "menus/shop_stand.h"
#include "menus/sprite_caption.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/power_up_controller.h"
#include "powerups/power_up_handler.h"
#include "powerups/slot_handler.h"
#include "powerups/strength_bonus_text.h"
#include "progress/infobar.h"
#include "progress/item.h"
#include "progress/shop.h"
#include "progress/shop_controller.h"
#include "progress/shop_handler.h"
#include "scenes/powerup_icon_view.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// These keys tie registration to instantiation: a template is found just by the exact string it
// was registered under.
constexpr const char* kSkinButton = "UI/SkinButton";
constexpr const char* kPowerUpButton = "UI/PowerUpButton";
constexpr const char* kPowerUpSlot = "UI/PowerUpSlot";

// The buy button's three faces: the skin is worn, can be worn, can be unlocked.
struct BuyFace {
    // Serves twice: the skin handlers receive it as the name of the face to show, and the buy
    // button's caption uses it to find the matching word.
    const char* sprite;
    glm::vec4 tint;
    const char* label;
};
// The order is part of the contract with ShopHandler, whose BuyButtonImages are filled by index: 0
// worn, 1 wearable, 2 to unlock. The first face is also the one the buy button starts with.
constexpr std::array<BuyFace, 3> kBuyFaces = {{
    {"Sprites/Shop/Worn", {0.55f, 0.57f, 0.66f, 1.0f}, "WORN"},
    {"Sprites/Shop/Wear", kGreen, "WEAR"},
    {"Sprites/Shop/Unlock", kOrange, "UNLOCK"},
}};

// The skin list: two columns of buttons.
constexpr glm::vec2 kSkinCell{164.0f, 80.0f};
// Leaves 10 between columns and 8 between rows. Two columns take 174 + 164 = 338 of the list's
// 344, and four rows take 3 * 88 + 80 = 344 of its 356.
constexpr glm::vec2 kSkinStep{174.0f, 88.0f};

// The power-up page: one row per equip slot, the slot at its left, its power-ups beside it.
constexpr float kRowHeight = 136.0f;
constexpr float kSlotSize = 100.0f;
constexpr float kPowerUpSize = 76.0f;
constexpr float kPowerUpStep = 150.0f;

// Where the models stand on the shop's podium, in front of its counter.
constexpr glm::vec3 kGirlAtShop = MovingCamera::kShopPos + glm::vec3(-1.3f, -3.8f, 10.5f);
constexpr glm::vec3 kBoyAtShop = MovingCamera::kShopPos + glm::vec3(1.3f, -3.8f, 10.5f);

// The objects the templates wire their buttons to.
struct SkinPage {
    // The models are passed in from outside, and the other objects are made by BuildSkinPage. The
    // struct just points at them and owns none.
    GameObject* girl = nullptr;
    GameObject* boy = nullptr;
    GameObject* list = nullptr;
    GameObject* buy = nullptr;
    Text* notice = nullptr;
};

// Plain pointers to widgets that belong to the world, gathered while the page is built and then
// copied into the template and the slot's handler.
struct PowerUpPage {
    Image* bigIcon = nullptr;
    Text* name = nullptr;
    Text* description = nullptr;
    Text* notice = nullptr;
    GameObject* slots = nullptr;
    GameObject* ring = nullptr;
    // A scroll is the outer object that is shown or hidden for a slot, and the list of the same
    // index lies inside it and receives the buttons.
    std::array<GameObject*, 3> scrolls{};
    std::array<GameObject*, 3> lists{};
    // Each power-up's name by its icon, from the catalogue.
    std::vector<std::pair<std::string, std::string>> names;
};

// A power-up button and a slot show what is chosen in the same detail card and open the same
// three lists.
template <class Handler>
void ShowChoiceIn(Handler& handler, const PowerUpPage& page) {
    // Works for any handler type that has these six members. The pointers are copied now, so the
    // detail card and the lists must exist before the call.
    handler.BigIcon = page.bigIcon;
    handler.Name = page.name;
    handler.Description = page.description;
    handler.PowerupContent1 = page.lists[0];
    handler.PowerupContent2 = page.lists[1];
    handler.PowerupContent3 = page.lists[2];
}

// The place of the next child of a list laid out in a grid of `columns`, counted from the
// children the list already has.
glm::vec2 NextCell(const GameObject* list, int columns, glm::vec2 step) {
    // The count is taken before the new child is added, so it equals the child's index; a null
    // list counts as empty. With 5 children, 2 columns and a step of (174, 88), the next one goes
    // to column 1, row 2, at (174, 176).
    const int index = list ? static_cast<int>(list->children().size()) : 0;
    return {step.x * static_cast<float>(index % columns),
            step.y * static_cast<float>(index / columns)};
}

void RegisterSkinButton(World& world, const SkinPage& page) {
    // The page is captured by value because the caller's struct is a local that is gone when the
    // template runs. The objects behind its pointers must live as long as the template is used.
    world.resources().RegisterTemplate(kSkinButton, [page](World& w, GameObject* parent) {
        // NextCell is worked out as an argument, so it sees the parent before this button joins
        // it. Creating the button first would shift it one cell on.
        GameObject* root = MakePanel(w, parent, "SkinButton",
                                     At(kTopLeft, NextCell(parent, 2, kSkinStep), kSkinCell),
                                     {kWhite, radius::kSlot});
        AddButton(root, nullptr);
        auto* handler = root->AddComponent<ShopHandler>();
        handler->Icon = AddImage(MakeElement(w, root, "Icon", At(kLeft, {12, 0}, {52, 52})),
                                 {kWhite, 26.0f, false});
        handler->Name = MakeLabel(w, root, "Name", At(kTopLeft, {74, 8}, {84, 34}), "",
                                  {.size = type::kCaption,
                                   .bold = true,
                                   .align = TextAnchor::MiddleLeft,
                                   .minSize = type::kSmallest,
                                   .wrap = false});
        GameObject* coin =
            MakePanel(w, root, "Calc", At(kBottomLeft, {74, -12}, {22, 22}), {kGold, 11.0f, false});
        MakeLabel(w, coin, "CalcMark", Fill(), "C",
                  {.size = type::kSmallest + 4, .colour = kInk, .bold = true, .wrap = false});
        handler->calc = coin;
        handler->Price = MakeLabel(w, root, "Price", At(kBottomLeft, {100, -8}, {60, 30}), "",
                                   {.size = type::kCaption,
                                    .colour = kSoftInk,
                                    .bold = true,
                                    .align = TextAnchor::MiddleLeft,
                                    .minSize = type::kSmallest,
                                    .wrap = false});
        // All skin buttons get the same two models and the same buy button, so they act on one
        // shared preview and don't own one each.
        handler->Boy = page.boy;
        handler->Girl = page.girl;
        handler->BuyButton = page.buy;
        // Just the sprite names are passed on; BuildSkinPage makes the sprites themselves.
        for (size_t i = 0; i < kBuyFaces.size(); ++i)
            handler->BuyButtonImages[i] = kBuyFaces[i].sprite;
        handler->Purchased = kGreen;
        handler->contentPanel = page.list;
        handler->Notice = page.notice;
        return root;
    });
}

void RegisterPowerUpButton(World& world, const PowerUpPage& page) {
    world.resources().RegisterTemplate(kPowerUpButton, [page](World& w, GameObject* parent) {
        // The vertical step is 0, so the buttons stay on one line with centres at x 70, 220, 370
        // and so on. Eight columns are the limit: a ninth would come back to the first place.
        const glm::vec2 at = NextCell(parent, 8, {kPowerUpStep, 0.0f}) + glm::vec2(70.0f, 44.0f);
        IconButtonStyle look;
        look.iconColour = kWhite;
        look.iconSize = 60.0f;
        look.caption = " ";
        look.captionStyle = {
            .size = type::kHint, .bold = true, .minSize = type::kSmallest, .wrap = false};
        look.captionSize = {kPowerUpStep - 8.0f, 22.0f};
        look.captionGap = 10.0f;
        GameObject* root =
            MakeIconButton(w, parent, "PowerUp", Around(kTopLeft, at, {kPowerUpSize, kPowerUpSize}),
                           look, nullptr);
        GameObject* icon = root->Find("Icon");
        AddPowerupMark(w, *icon, type::kLabel);
        auto* handler = root->AddComponent<PowerUpHandler>();
        handler->Icon = icon->GetComponent<Image>();
        // The controller gives the button its icon after making it: the name follows the icon.
        auto* naming = root->AddComponent<SpriteCaption>();
        // The caption looks up the picture's sprite in pairs of icon and name, so the handler
        // needs to set just the icon and the name comes with it.
        naming->picture = handler->Icon;
        naming->caption = icon->Find("Name")->GetComponent<Text>();
        naming->captions = page.names;
        handler->Cost =
            MakeLabel(w, root, "Cost", At(kBottom, kTop, {0, 26}, {kPowerUpStep - 8.0f, 22.0f}), "",
                      {.size = type::kHint,
                       .bold = true,
                       .outline = kTextShade,
                       .minSize = type::kSmallest,
                       .wrap = false});
        // Gives the button the shared detail card and the three lists; without it the handler
        // would have nowhere to show a choice.
        ShowChoiceIn(*handler, page);
        handler->Notice = page.notice;
        handler->ContentSlot = page.slots;
        return root;
    });
}

void RegisterPowerUpSlot(World& world) {
    world.resources().RegisterTemplate(kPowerUpSlot, [](World& w, GameObject* parent) {
        // One column with a step of 136 puts the slot centres at x 60 and y 60, 196 and 332, in
        // line with the row shading behind them.
        const glm::vec2 at =
            NextCell(parent, 1, {0.0f, kRowHeight}) + glm::vec2(kSlotSize * 0.5f + 10.0f, 60.0f);
        IconButtonStyle look;
        look.colour = WithAlpha(kInk, 0.85f);
        look.iconColour = kWhite;
        look.iconSize = 80.0f;
        GameObject* root = MakeIconButton(
            w, parent, "Slot", Around(kTopLeft, at, {kSlotSize, kSlotSize}), look, nullptr);
        // The selected slot is the one that cannot be tapped; the ring shows it, so the slot
        // keeps its look.
        root->GetComponent<Button>()->targetGraphic = nullptr;
        GameObject* icon = root->Find("Icon");
        AddPowerupMark(w, *icon, type::kNumber);
        // An empty slot shows a plus sign. The mark is checked first because the icon may come
        // without a SpriteCaption.
        if (auto* mark = icon->GetComponent<SpriteCaption>()) mark->none = "+";
        // The template sets just the icon. The ring, detail card and scrolls are given to the slot
        // after it has been instantiated, at the end of BuildPowerUpPage.
        root->AddComponent<SlotHandler>()->Icon = icon->GetComponent<Image>();
        return root;
    });
}

void BuildSkinPage(World& world, GameObject* page, GameObject* girl, GameObject* boy) {
    SkinPage skins{.girl = girl, .boy = boy};
    GameObject* card = MakePanel(world, page, "SkinCard", At(kTopLeft, {24, 128}, {380, 466}),
                                 {WithAlpha(kCream, 0.96f), radius::kCard});
    // The two gender buttons are named after the side they belong to, but their text names the
    // other one: FemaleGender reads SEE BOY and MaleGender reads SEE GIRL.
    GameObject* female =
        MakeButton(world, card, "FemaleGender", At(kTopLeft, {18, 18}, {166, 56}), "SEE BOY ›",
                   {.colour = kRed, .textSize = type::kSmall}, nullptr);
    GameObject* male =
        MakeButton(world, card, "MaleGender", At(kTopRight, {-18, 18}, {166, 56}), "‹ SEE GIRL",
                   {.colour = kBlue, .textSize = type::kSmall}, nullptr);
    skins.list = MakeElement(world, card, "SkinList", At(kTopLeft, {18, 92}, {344, 356}));

    GameObject* buy =
        MakeButton(world, page, "BuyButton", At(kBottom, kCentre, {0, -176}, {260, 72}), "",
                   {.colour = kWhite, .textSize = type::kLabel}, nullptr);
    // Starts with the worn face, so the button has a picture before a handler picks one.
    buy->GetComponent<Image>()->sprite = KitSprite(world, kBuyFaces[0].sprite, kBuyFaces[0].tint);
    // The word on the button follows its sprite. Code that changes the face must swap the image
    // and leave the label to this component, which would otherwise disagree with it.
    auto* faces = buy->AddComponent<SpriteCaption>();
    faces->picture = buy->GetComponent<Image>();
    faces->caption = buy->Find("BuyButtonLabel")->GetComponent<Text>();
    for (const BuyFace& face : kBuyFaces) {
        // The returned sprite isn't kept. The call is there for its effect on the world's sprites,
        // as the handlers know the faces by name alone.
        KitSprite(world, face.sprite, face.tint);
        faces->captions.emplace_back(face.sprite, face.label);
    }
    skins.buy = buy;
    skins.notice =
        MakeLabel(world, page, "ShopNotice", At(kBottom, kCentre, {0, -240}, {640, 40}),
                  "Tap an outfit to try it on",
                  {.size = type::kBody, .colour = kWhite, .bold = true, .outline = kOutline});
    // Has to come after list, buy and notice are set: the template copies the struct here, and a
    // later assignment to skins wouldn't reach it.
    RegisterSkinButton(world, skins);

    // Switching off this one parent hides both containers, whatever is put into them.
    GameObject* holders = MakeElement(world, page, "HiddenSkins", Fill());
    holders->SetActive(false);
    // Outside the canvas: the hub camera tells the controller of every shop visit, the first
    // one included, before the canvas shows.
    auto* shop = world.CreateObject("ShopController")->AddComponent<ShopController>();
    // The same list that the skin buttons got as their contentPanel, so controller and handlers
    // work on the same children. The two containers below match its size of 344 by 356.
    shop->contentPanel = skins.list;
    shop->ContainerMale =
        MakeElement(world, holders, "ContainerMale", At(kTopLeft, {0, 0}, {344, 356}));
    shop->ContainerFemale =
        MakeElement(world, holders, "ContainerFemale", At(kTopLeft, {0, 0}, {344, 356}));
    shop->FemaleGender = female;
    shop->MaleGender = male;
    shop->Girl = girl;
    shop->Boy = boy;
}

std::vector<std::pair<std::string, std::string>> CatalogueNames(World& world,
                                                                const std::string& catalogue) {
    std::vector<std::pair<std::string, std::string>> names;
    // A temporary Shop, used just to parse the catalogue; the names are copied out before it goes
    // away. If the text can't be loaded the result is empty, and the icons then have no names to
    // show.
    Shop shop;
    if (auto text = world.resources().LoadText(catalogue)) shop.Init(*text, world.log());
    for (const auto* list : {&shop.PowerUps1, &shop.PowerUps2, &shop.PowerUps3})
        for (const Item& item : *list) names.emplace_back(item.icon, item.name);
    return names;
}

void BuildPowerUpPage(World& world, GameObject* page) {
    PowerUpPage powerUps;
    // The controller is created first because its PowerUps member holds the catalogue that the
    // names are read from.
    auto* controller = world.CreateObject("PowerUpController")->AddComponent<PowerUpController>();
    powerUps.names = CatalogueNames(world, controller->PowerUps);
    GameObject* card = MakePanel(world, page, "PowerUpCard", Centred({0, -6}, {1180, 456}),
                                 {kCream, radius::kCard});
    card->AddComponent<FitToWidth>();
    // Behind the slots: the rows' shading, their captions and the selection ring.
    GameObject* back = MakeElement(world, card, "SlotBack", At(kTopLeft, {20, 14}, {760, 408}));
    for (int k = 0; k < 3; ++k) {
        // Rows start at 0, 136 and 272 and are 124 high, so the last ends at 396, inside the 408
        // of its parent.
        const float y = kRowHeight * static_cast<float>(k);
        MakePanel(world, back, "Row" + std::to_string(k + 1), At(kTopLeft, {0, y}, {760, 124}),
                  {WithAlpha(kPaleInk, 0.10f), radius::kSlot, false});
        MakeLabel(world, back, "RowTitle" + std::to_string(k + 1),
                  At(kTopLeft, {0, y + 110}, {120, 20}), "SLOT " + std::to_string(k + 1),
                  {.size = type::kHint, .colour = kSoftInk, .bold = true});
    }
    // Centred on the first slot at (60, 60). At 116 across, it shows a rim of 8 around a slot of
    // 100.
    powerUps.ring = MakePanel(world, back, "SelRotation",
                              Around(kTopLeft, {kSlotSize * 0.5f + 10.0f, 60.0f}, {116, 116}),
                              {kGold, 58.0f, false});
    powerUps.ring->SetActive(false);
    // Holds slots and nothing else: NextCell counts its children to place the next slot, and the
    // unequip button walks through them. This is why the shading and ring live in SlotBack.
    powerUps.slots = MakeElement(world, card, "ContentSlot", At(kTopLeft, {20, 14}, {760, 408}));
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // Starts at x 150, to the right of the slot, which ends at 20 + 110 = 130, and uses the
        // same row step, so the power-ups line up with their slot.
        GameObject* scroll =
            MakeElement(world, card, "PowerupScroll" + n,
                        At(kTopLeft, {150, 14 + kRowHeight * static_cast<float>(k)}, {630, 124}));
        scroll->SetActive(false);
        powerUps.scrolls[static_cast<size_t>(k)] = scroll;
        powerUps.lists[static_cast<size_t>(k)] =
            MakeElement(world, scroll, "PowerupContent" + n, Fill());
    }

    GameObject* detail =
        MakePanel(world, card, "PowerUpDetail", At(kTopRight, {-20, 14}, {360, 428}),
                  {WithAlpha(kPaleInk, 0.10f), radius::kSlot, false});
    GameObject* big =
        MakePanel(world, detail, "BigIcon", At(kTop, {0, 16}, {110, 110}), {kWhite, 55.0f, false});
    big->GetComponent<Image>()->color = kWhite;
    AddPowerupMark(world, *big, type::kHeading);
    powerUps.bigIcon = big->GetComponent<Image>();
    powerUps.name = MakeLabel(world, detail, "PowerUpName", At(kTop, {0, 132}, {330, 40}), "",
                              {.size = type::kLabel, .bold = true});
    powerUps.description =
        MakeLabel(world, detail, "PowerUpDescription", At(kTop, {0, 174}, {330, 70}),
                  "Choose a slot", {.size = type::kCaption, .colour = kSoftInk});
    powerUps.notice = MakeLabel(world, detail, "PowerUpNotice", At(kTop, {0, 246}, {330, 56}), "",
                                {.size = type::kCaption, .colour = kRed, .bold = true});
    auto* strength = detail->AddComponent<StrengthBonusText>();
    strength->text = MakeLabel(world, detail, "StrengthBonus", At(kBottom, {0, -84}, {330, 30}), "",
                               {.size = type::kSmall, .colour = kDeepBlue, .bold = true});
    // The button keeps Refs, since the struct they come from is a local of this function. Slots
    // are looked up at each press, so those added later are covered too.
    MakeButton(world, detail, "UnequipButton", At(kBottom, {0, -14}, {220, 60}), "UNEQUIP",
               {.colour = kPaleInk, .textSize = type::kSmall},
               [slots = Ref<GameObject>(powerUps.slots), notice = Ref<Text>(powerUps.notice)] {
                   GameObject* row = slots.get();
                   if (!row) return;
                   for (GameObject* child : row->children()) {
                       auto* slot = child->GetComponent<SlotHandler>();
                       auto* button = child->GetComponent<Button>();
                       // The chosen slot is recognised by its button being not interactable, so
                       // the slots that can still be tapped are passed over, as are children
                       // without a handler or button.
                       if (!slot || !button || button->interactable) continue;
                       // Read before Unequip, which may change the id, because the message depends
                       // on whether the slot held something; an id of 0 counts as empty.
                       const bool filled = slot->id != 0;
                       slot->Unequip();
                       if (Text* t = notice.get())
                           t->text = filled
                                         ? "Slot " + std::to_string(slot->slotId + 1) + " is empty"
                                         : "That slot is empty already";
                       // Stops at the first match, so one press empties at most one slot. Reaching
                       // the line after the loop therefore means that no slot was chosen.
                       return;
                   }
                   if (Text* t = notice.get()) t->text = "Choose the slot to empty first";
               });

    // The names, lists, slots and detail labels are in place by now, which the template needs
    // because it copies powerUps at this point.
    RegisterPowerUpButton(world, powerUps);
    RegisterPowerUpSlot(world);
    controller->contentPanel1 = powerUps.lists[0];
    controller->contentPanel2 = powerUps.lists[1];
    controller->contentPanel3 = powerUps.lists[2];
    // The first slot is made here from the template just registered, so this can't move above the
    // registration. The lines below add the wiring that the template leaves out.
    GameObject* slot = world.resources().Instantiate(kPowerUpSlot, powerUps.slots);
    auto* handler = slot->GetComponent<SlotHandler>();
    handler->SelRotation = powerUps.ring;
    ShowChoiceIn(*handler, powerUps);
    handler->PowerupScroll1 = powerUps.scrolls[0];
    handler->PowerupScroll2 = powerUps.scrolls[1];
    handler->PowerupScroll3 = powerUps.scrolls[2];
}

}  // namespace

GameObject* BuildShopRoom(World& world, GameObject* canvas, GameObject* girl, GameObject* boy) {
    GameObject* skins = MakeElement(world, canvas, "SkinsPage", Fill());
    GameObject* powerUps = MakeElement(world, canvas, "PowerUpsPage", Fill());
    BuildSkinPage(world, skins, girl, boy);
    BuildPowerUpPage(world, powerUps);
    // Hidden after it has been built, so the shop opens on the skins, in agreement with the skin
    // page's visible group.
    powerUps->SetActive(false);

    // The skin page only fades out behind the power-ups: its buttons still take the preview
    // off when the player leaves the shop from the power-ups.
    auto* skinsShown = skins->AddComponent<CanvasGroup>();
    // The tabs and the wallet keep clear of the title on a 4:3 screen too: its ribbon is made
    // as narrow as the word needs.
    if (GameObject* ribbon = canvas->Find("ShopCanvasRibbon"))
        ribbon->GetComponent<RectTransform>()->sizeDelta.x = 300.0f;
    auto tab = [&](const char* name, const char* label, float x, glm::vec4 colour, bool showSkins) {
        // The outer lambda may capture by reference as it is called just within this function, but
        // the button's callback runs later and so takes its Refs and the flag by value.
        MakeButton(world, canvas, name, At(kTopLeft, {x, 36}, {140, 60}), label,
                   {.colour = colour, .textSize = type::kSmall},
                   [group = Ref<CanvasGroup>(skinsShown), powerUpsPage = Ref<GameObject>(powerUps),
                    showSkins] {
                       if (CanvasGroup* g = group.get()) {
                           // An alpha of 0 alone would leave invisible buttons that can still be
                           // tapped, so interaction and raycasts are switched together with it.
                           g->alpha = showSkins ? 1.0f : 0.0f;
                           g->interactable = g->blocksRaycasts = showSkins;
                       }
                       if (GameObject* p = powerUpsPage.get()) p->SetActive(!showSkins);
                   });
    };
    // The first tab ends at 24 + 140 = 164, which leaves 10 before the second at 174.
    tab("SkinsTab", "SKINS", 24, kRed, true);
    tab("PowerUpsTab", "POWER-UPS", 174, kPurple, false);

    GameObject* wallet = MakePanel(world, canvas, "ShopWallet", At(kTopRight, {-24, 36}, {180, 60}),
                                   {WithAlpha(kNight, 0.8f), 30.0f});
    GameObject* coin = MakePanel(world, wallet, "ShopWalletCoin", At(kLeft, {10, 0}, {40, 40}),
                                 {kGold, 20.0f, false});
    MakeLabel(world, coin, "ShopWalletMark", Fill(), "C",
              {.size = type::kSmall, .colour = kInk, .bold = true, .wrap = false});
    auto* bar = wallet->AddComponent<Infobar>();
    bar->coins = MakeLabel(world, wallet, "ShopCoins", At(kLeft, {58, 0}, {112, 44}), "",
                           {.size = type::kLabel,
                            .colour = kWhite,
                            .bold = true,
                            .align = TextAnchor::MiddleLeft,
                            .wrap = false});

    // The stand has its own object outside the canvas, with the canvas, both models and their
    // places in the shop to work from.
    auto* stand = world.CreateObject("ShopStand")->AddComponent<ShopStand>();
    stand->girl = girl;
    stand->boy = boy;
    stand->shopCanvas = canvas;
    stand->girlAtShop = kGirlAtShop;
    stand->boyAtShop = kBoyAtShop;
    // The camera is looked up once, here, so an object with this tag must exist before the shop is
    // built; otherwise the stand's eye keeps its default.
    if (GameObject* eye = world.FindWithTag("MainCamera")) stand->eye = eye;
    return canvas;
}

}  // namespace calcora
