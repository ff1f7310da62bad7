/*
 * Fills the hub's top bar with three panels stacked down its left edge: the level badge, the coin
 * wallet, and the clock with the battery. The texts that show live values start empty, and the
 * components attached here get pointers to them. BuildHubTopBar adds one Infobar to the bar and
 * passes it to the wallet and device builders, which set its fields; the badge is independent and
 * relies on its own LevelHandler.
 */
#include "scenes/hub_top_bar.h"

#include "menus/device_clock.h"
#include "menus/fade_with.h"
#include "menus/level_band_text.h"
#include "menus/rotation_script.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progress/infobar.h"
#include "progress/level_handler.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// One translucent backing shared by all three panels, so a change here keeps them matching.
const glm::vec4 kPill = WithAlpha(kNight, 0.78f);

// Builds the badge under a single LevelInfo element that carries both level components. The order
// in which its children are made is part of the contract with LevelHandler.
void LevelBadge(World& world, GameObject* bar) {
    GameObject* badge = MakePanel(world, bar, "LevelBadge", At(kTopLeft, {24, 24}, {250, 90}),
                                  {kPill, radius::kCard});
    // The level handler reads its level from child 0 and writes the experience into child 2.
    GameObject* info = MakeElement(world, badge, "LevelInfo", Fill());
    // Made first so that it is child 0. LevelBand then takes index 1 and ExpNumbers index 2, so a
    // new element must not be added among these three.
    GameObject* circle =
        MakePanel(world, info, "LevelCircle", At(kLeft, {10, 0}, {70, 70}), {kGold, 35.0f, false});
    MakeLabel(world, info, "LevelBand", At(kTopLeft, {88, 8}, {152, 30}), "",
              {.size = type::kSmall,
               .colour = kWhite,
               .bold = true,
               .align = TextAnchor::MiddleLeft,
               .minSize = type::kSmallest,
               .wrap = false});
    MakeLabel(world, info, "ExpNumbers", At(kTopLeft, {88, 62}, {152, 22}), "",
              {.size = type::kHint,
               .colour = WithAlpha(kWhite, 0.85f),
               .align = TextAnchor::MiddleLeft,
               .wrap = false});
    // The number and its caption hang under the circle, so they do not shift the child indices of
    // LevelInfo.
    Text* level = MakeLabel(world, circle, "LevelNumber", Fill({0, 10}), "",
                            {.size = type::kNumber, .colour = kInk, .bold = true, .wrap = false});
    MakeLabel(world, circle, "LevelCaption", At(kBottom, {0, -4}, {60, 16}), "LEVEL",
              {.size = type::kSmallest, .colour = kInk, .bold = true, .wrap = false});
    auto* handler = info->AddComponent<LevelHandler>();
    // The bar is made after the three indexed children, which leaves their positions alone.
    handler->Fill = MakeBar(world, info, "ExpBar", At(kTopLeft, {88, 40}, {150, 18}), {});
    handler->Level = &level->gameObject();
    // The lookup has no null check, so the name must stay the same as the label's above.
    info->AddComponent<LevelBandText>()->text = info->Find("LevelBand")->GetComponent<Text>();
}

// Builds the coin wallet and hands its amount label to the Infobar. The label belongs to the
// wallet and not to the coin, so it stays still while the coin turns.
void Wallet(World& world, GameObject* bar, Infobar& info) {
    GameObject* wallet =
        MakePanel(world, bar, "CoinWallet", At(kTopLeft, {24, 124}, {210, 52}), {kPill, 26.0f});
    // Placed by its middle: centred at 29 and 38 wide, it covers 10 to 48, leaving a gap of 10
    // before the amount at 58.
    GameObject* coin = MakePanel(world, wallet, "CoinWalletCoin", Around(kLeft, {29, 0}, {38, 38}),
                                 {kGold, 19.0f, false});
    // A raised face in a rim rather than a letter: text keeps its width as the coin turns.
    GameObject* face = MakePanel(world, coin, "CoinWalletCoinFace", Centred({0, 0}, {26, 26}),
                                 {kAmber, 13.0f, false});
    MakePanel(world, face, "CoinWalletCoinShine", Centred({-4, -4}, {8, 8}),
              {WithAlpha(kWhite, 0.7f), 4.0f, false});
    // The coin spins on its upright axis, about its middle, turning a little each frame.
    auto* spin = coin->AddComponent<RotationScript>();
    // The face and its shine are nested inside the coin, so turning this one object carries them
    // along.
    spin->RotationGO = coin;
    spin->Axis = Rotationaxis::y;
    spin->fSpeed = 2.0f;
    info.coins = MakeLabel(world, wallet, "Coins", At(kLeft, {58, 0}, {140, 44}), "",
                           {.size = type::kLabel,
                            .colour = kWhite,
                            .bold = true,
                            .align = TextAnchor::MiddleLeft,
                            .wrap = false});
}

// Builds the clock and battery strip. DeviceClock gets the time label directly, while the
// battery's fill, charge mark and percentage go to the Infobar.
void DeviceBar(World& world, GameObject* bar, Infobar& info) {
    GameObject* device =
        MakePanel(world, bar, "DeviceBar", At(kTopLeft, {24, 186}, {210, 44}), {kPill, 22.0f});
    device->AddComponent<DeviceClock>()->text =
        MakeLabel(world, device, "DeviceTime", At(kLeft, {12, 0}, {64, 36}), "",
                  {.size = type::kSmall, .colour = kWhite, .bold = true, .wrap = false});
    GameObject* cell = MakePanel(world, device, "BatteryCell", At(kLeft, {82, 0}, {60, 24}),
                                 {WithAlpha(kWhite, 0.25f), 6.0f, false});
    // The level sets the fill's width out of 100; the cell shows it at 0.56 of that.
    GameObject* fill =
        MakePanel(world, cell, "Battery", At(kLeft, {2, 0}, {100, 20}), {kBarFill, 4.0f, false});
    // At 100 the fill shows 56 wide, which with its offset of 2 leaves 2 free on the right of the
    // 60 wide cell; at 50 it shows 28. Changing the cell's width means changing this scale too.
    fill->transform().SetLocalScale({0.56f, 1.0f, 1.0f});
    info.batt = fill->GetComponent<Image>();
    GameObject* charge =
        MakePanel(world, cell, "BatteryCharge", Centred({0, 0}, {22, 22}), {kClear, 11.0f, false});
    Text* bolt = MakeLabel(world, charge, "BatteryChargeMark", Fill(), "⚡",
                           {.size = type::kCaption, .colour = kWhite, .bold = true, .wrap = false});
    // The Infobar gets only the clear charge image, not the bolt. FadeWith takes that image as its
    // source and the bolt text as its target, which ties the visible mark to it.
    info.battCharge = charge->GetComponent<Image>();
    auto* fade = charge->AddComponent<FadeWith>();
    fade->source = charge->GetComponent<Image>();
    fade->target = bolt;
    info.battPerc = MakeLabel(world, device, "BatteryPercent", At(kRight, {-10, 0}, {60, 36}), "",
                              {.size = type::kCaption,
                               .colour = kWhite,
                               .bold = true,
                               .align = TextAnchor::MiddleRight,
                               .wrap = false});
}

}  // namespace

// The Infobar has to exist before the wallet and device builders run, as they write straight into
// it.
void BuildHubTopBar(World& world, GameObject* topBar) {
    LevelBadge(world, topBar);
    auto* info = topBar->AddComponent<Infobar>();
    Wallet(world, topBar, *info);
    DeviceBar(world, topBar, *info);
}

}  // namespace calcora
