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

// Over every screen of every scene, and never in the way of a tap.
constexpr int kPopupOrder = 60;

GameObject* BuildPopup(World& world, AchievementDisplay& display) {
    GameObject* canvas = MakeCanvas(world, "AchievementPopupCanvas", kPopupOrder);
    canvas->AddComponent<DontDestory>();
    GameObject* panel =
        MakePanel(world, canvas, "AchievementPopup", At(kTop, kTop, {0, 128}, {620, 150}),
                  {WithAlpha(kNight, 0.92f), radius::kCard, false});
    // The display takes its title from the panel's second child.
    GameObject* icon = MakePanel(world, panel, "AchievementPopupIcon", At(kLeft, {22, 0}, {96, 96}),
                                 {kGold, 48.0f, false});
    MakeLabel(world, panel, "AchievementPopupTitle", At(kTopLeft, {138, 40}, {460, 44}), "",
              {.size = type::kLabel,
               .colour = kWhite,
               .bold = true,
               .align = TextAnchor::MiddleLeft,
               .wrap = false});
    MakeLabel(world, icon, "AchievementPopupMark", Fill(), "★",
              {.size = type::kHeading, .colour = kWhite, .bold = true, .outline = kTextShade});
    MakeLabel(
        world, panel, "AchievementPopupHeading", At(kTopLeft, {138, 12}, {460, 28}),
        "ACHIEVEMENT UNLOCKED",
        {.size = type::kHint, .colour = kGold, .bold = true, .align = TextAnchor::MiddleLeft});
    display.displayDesc =
        MakeLabel(world, panel, "AchievementPopupDescription", At(kTopLeft, {138, 84}, {460, 30}),
                  "", {.size = type::kCaption, .colour = kWhite, .align = TextAnchor::MiddleLeft});
    const TextStyle reward{.size = type::kCaption,
                           .colour = kBarFill,
                           .bold = true,
                           .align = TextAnchor::MiddleRight,
                           .wrap = false};
    display.displayExp = MakeLabel(world, panel, "AchievementPopupExp",
                                   At(kTopLeft, {138, 112}, {64, 28}), "", reward);
    MakeLabel(world, panel, "AchievementPopupExpUnit", At(kTopLeft, {206, 112}, {36, 28}), "XP",
              {.size = type::kHint, .colour = kBarFill, .bold = true, .wrap = false});
    TextStyle coins = reward;
    coins.colour = kGold;
    display.displayCalc = MakeLabel(world, panel, "AchievementPopupCalc",
                                    At(kTopLeft, {250, 112}, {76, 28}), "", coins);
    GameObject* coin = MakePanel(world, panel, "AchievementPopupCoin",
                                 At(kTopLeft, {332, 115}, {22, 22}), {kGold, 11.0f, false});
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
        World::BuildScope scope(world);
        list = controller->gameObject().AddComponent<AchievementWindow>();
        list->windowUI = window;
        list->achievementHolder = holder;
        return;  // it fills the list when it wakes
    }
    list->windowUI = window;
    list->achievementHolder = holder;
    list->RefreshAchievementDisplay();
}

}  // namespace calcora
