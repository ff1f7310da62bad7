#include "scenes/hub_daily_rows.h"

#include <string>

#include "menus/fade_while_closed.h"
#include "menus/gamemode_selector.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/reward_controller.h"
#include "progress/reward_handler.h"
#include "progress/task_handler.h"
#include "scenes/hub_wheel.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// The reward row's two lines: white on the coloured plate, shrunk to fit rather than wrapped.
const TextStyle kRewardText{.size = type::kCaption,
                            .colour = kWhite,
                            .bold = true,
                            .outline = kTextShade,
                            .minSize = type::kSmallest,
                            .wrap = false};

// A place that keeps `inset` from its parent's left and right edges however wide the parent
// grows, at `y` from its top, `height` tall.
Place Across(float y, float height, float left, float right) {
    return Place{{0, 0}, {1, 0}, {0, 0}, {left, y}, {-(left + right), height}};
}

void BuildRow(World& world, GameObject& row, TaskHandler::SlotView& view) {
    // The row is the claim button.
    if (auto* face = row.GetComponent<Image>()) face->raycastTarget = true;
    AddButton(&row, nullptr);
    view.Task = &row;
    const std::string name = row.name();
    view.TaskText = MakeLabel(world, &row, name + "Task", Across(4, 34, 8, 38), "",
                              {.size = type::kHint,
                               .colour = kInk,
                               .bold = true,
                               .align = TextAnchor::UpperLeft,
                               .minSize = type::kSmallest});
    view.StatusText =
        MakeLabel(world, &row, name + "Status", Across(44, 26, 8, 8), "",
                  {.size = type::kHint, .bold = true, .minSize = type::kSmallest, .wrap = false});
    GameObject* slider = MakePanel(world, &row, name + "Progress", Across(50, 14, 8, 38),
                                   {WithAlpha(kPaleInk, 0.3f), 7.0f, false});
    Image* fill = AddImage(MakeElement(world, slider, name + "ProgressFill", Fill()),
                           {kBarFill, 7.0f, false});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    view.Slider = slider;
    view.Fill = fill;
    view.Skip = MakeButton(world, &row, name + "Skip", At(kTopRight, {-4, 6}, {30, 30}), "↻",
                           {.colour = kPlum, .textSize = type::kCaption}, nullptr);
}

// Under the task rows: the plate says what today's reward is or how long until the next, the
// claim button below it shows the day of the streak; a claimed amount shows in a note over the
// home screen until tapped.
void BuildRewardRows(World& world, GameObject* dailyMenu) {
    GameObject* plate = dailyMenu->Find("DailyReward");
    GameObject* claim = dailyMenu->Find("DailyClaim");
    if (!plate || !claim) return;
    auto* reward = dailyMenu->AddComponent<RewardHandler>();
    reward->ClaimTime = plate->GetComponent<Image>();
    MakeLabel(world, plate, "DailyRewardLabel", Fill({8, 0}), "", kRewardText);
    if (auto* face = claim->GetComponent<Image>()) face->raycastTarget = true;
    AddButton(claim, nullptr);
    reward->Claim = claim;
    reward->ClaimDay = MakeLabel(world, claim, "DailyClaimDay", Fill({8, 0}), "", kRewardText);
    reward->CompletedColor = WithAlpha(kPaleInk, 0.85f);
    reward->ClaimColor = kGreen;
    reward->NotTimeUp = WithAlpha(kNight, 0.85f);
    reward->TimeClaim = kOrange;

    // The note's amount is the text on its child's child.
    const Ref<RewardHandler> handler(reward);
    GameObject* note = MakeButton(world, dailyMenu->parent(), "RewardTab",
                                  At(kTop, {0, 280}, {420, 70}), "", {.colour = kGold}, [handler] {
                                      if (RewardHandler* h = handler.get()) h->CloseReward();
                                  });
    MakeLabel(world, note->Find("RewardTabLabel"), "RewardTabAmount", Fill(), "",
              {.size = type::kLabel, .colour = kInk, .bold = true, .wrap = false});
    note->SetActive(false);
    reward->RewardTab = note;
    BuildHubWheel(world, *reward);
    // The wallet that the claim pays into; the first hub's stays for the whole run.
    world.CreateObject("RewardController")->AddComponent<RewardController>();
}

}  // namespace

void BuildDailyRows(GameObject* dailyMenu) {
    World& world = dailyMenu->world();
    auto* tasks = dailyMenu->AddComponent<TaskHandler>();
    for (int slot = 1; slot <= 3; ++slot) {
        GameObject* row = dailyMenu->Find("Daily" + std::to_string(slot));
        if (!row) continue;
        BuildRow(world, *row, tasks->slots[static_cast<size_t>(slot - 1)]);
    }
    tasks->CurrentTask = kSoftInk;
    tasks->TextTaskColor = kInk;
    tasks->TextNotCompletedColor = WithAlpha(kPaleInk, 0.15f);
    tasks->ClaimReward = kGreen;
    tasks->TextCompletedColor = kWhite;
    tasks->TextCoolDown = kWhite;
    BuildRewardRows(world, dailyMenu);
    dailyMenu->AddComponent<FadeWhileClosed>()->openWidth = GamemodeSelector::kDailyOpen.x;
}

}  // namespace calcora
