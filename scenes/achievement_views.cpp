/*
 * Builds the achievement pop-up and connects the achievement list, keeping the component behind
 * each on the achievement controller's own object. Both entry points do nothing when the world has
 * no controller. The pop-up is built once and later calls stop at the display already there. The
 * list component is also added once, but each call points it at the window and holder it is given.
 */
#include "scenes/achievement_views.h"

#include "menus/dont_destory.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/achievement_display.h"
#include "progress/achievement_window.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Over every screen of every scene, and never in the way of a tap. It comes up in the top left
// corner: over the board's middle it hid the cubes of a round, and over the middle of the
// stage-clear card the stars just earned.
constexpr int kPopupOrder = 60;
// The icon covers 16 to 96 of the 400 wide panel. Text starts at 112 and ends at 112 + 272 = 384,
// which leaves the same margin of 16 on the right.
constexpr float kTextLeft = 112.0f;
constexpr float kTextWidth = 272.0f;

GameObject* BuildPopup(World& world, AchievementDisplay& display) {
    GameObject* canvas = MakeCanvas(world, "AchievementPopupCanvas", kPopupOrder);
    // The display keeps pointers into this canvas while it sits on the controller's object, so the
    // canvas has to last as long as that object does.
    canvas->AddComponent<DontDestory>();
    GameObject* panel =
        MakePanel(world, canvas, "AchievementPopup", At(kTopLeft, kTopLeft, {16, 16}, {400, 144}),
                  {WithAlpha(kNight, 0.92f), radius::kCard, false});
    // The display takes its title from the panel's second child.
    GameObject* icon = MakePanel(world, panel, "AchievementPopupIcon", At(kLeft, {16, 0}, {80, 80}),
                                 {kGold, 40.0f, false});
    // Has to stay the second object made under the panel, straight after the icon. The star mark
    // below hangs under the icon and so does not count among the panel's children.
    MakeLabel(world, panel, "AchievementPopupTitle",
              At(kTopLeft, {kTextLeft, 30}, {kTextWidth, 36}), "",
              {.size = type::kLabel,
               .colour = kWhite,
               .bold = true,
               .align = TextAnchor::MiddleLeft,
               .minSize = type::kSmall,
               .wrap = false});
    MakeLabel(world, icon, "AchievementPopupMark", Fill(), "★",
              {.size = type::kNumber, .colour = kWhite, .bold = true, .outline = kTextShade});
    MakeLabel(
        world, panel, "AchievementPopupHeading", At(kTopLeft, {kTextLeft, 8}, {kTextWidth, 24}),
        "ACHIEVEMENT UNLOCKED",
        {.size = type::kHint, .colour = kGold, .bold = true, .align = TextAnchor::MiddleLeft});
    display.displayDesc =
        MakeLabel(world, panel, "AchievementPopupDescription",
                  At(kTopLeft, {kTextLeft, 66}, {kTextWidth, 40}), "",
                  {.size = type::kHint, .colour = kWhite, .align = TextAnchor::MiddleLeft});
    // Reward figures are right aligned so that they end next to their unit whatever their length.
    // The XP figure ends at 112 + 64 = 176 and its unit starts at 180; the coin figure ends at 300
    // and the coin starts at 306.
    const TextStyle reward{.size = type::kCaption,
                           .colour = kBarFill,
                           .bold = true,
                           .align = TextAnchor::MiddleRight,
                           .wrap = false};
    display.displayExp = MakeLabel(world, panel, "AchievementPopupExp",
                                   At(kTopLeft, {kTextLeft, 110}, {64, 28}), "", reward);
    MakeLabel(world, panel, "AchievementPopupExpUnit",
              At(kTopLeft, {kTextLeft + 68, 110}, {36, 28}), "XP",
              {.size = type::kHint, .colour = kBarFill, .bold = true, .wrap = false});
    TextStyle coins = reward;
    coins.colour = kGold;
    display.displayCalc = MakeLabel(world, panel, "AchievementPopupCalc",
                                    At(kTopLeft, {kTextLeft + 112, 110}, {76, 28}), "", coins);
    GameObject* coin =
        MakePanel(world, panel, "AchievementPopupCoin",
                  At(kTopLeft, {kTextLeft + 194, 113}, {22, 22}), {kGold, 11.0f, false});
    MakeLabel(world, coin, "AchievementPopupCoinMark", Fill(), "C",
              {.size = type::kSmallest + 4, .colour = kInk, .bold = true, .wrap = false});
    display.iconn = icon->GetComponent<Image>();
    display.displayUI = panel;
    return canvas;
}

}  // namespace

void AttachAchievementPopup(World& world) {
    AchievementController* controller = AchievementController::Instance(world);
    if (!controller) return;
    GameObject& holder = controller->gameObject();
    if (holder.GetComponent<AchievementDisplay>()) return;
    World::BuildScope scope(world);
    auto* display = holder.AddComponent<AchievementDisplay>();
    BuildPopup(world, *display);
    controller->display = display;
}

void AttachAchievementList(World& world, GameObject* window, GameObject* holder) {
    AchievementController* controller = AchievementController::Instance(world);
    if (!controller) return;
    auto* list = controller->gameObject().GetComponent<AchievementWindow>();
    if (!list) {
        // The new component reads its window and holder when it wakes, so both have to be set
        // before this scope closes.
        World::BuildScope scope(world);
        list = controller->gameObject().AddComponent<AchievementWindow>();
        list->windowUI = window;
        list->achievementHolder = holder;
        return;  // it fills the list when it wakes
    }
    // A component that was already there may still point at the views of an earlier scene, so both
    // pointers are replaced before the refresh fills the holder.
    list->windowUI = window;
    list->achievementHolder = holder;
    list->RefreshAchievementDisplay();
}

}  // namespace calcora
