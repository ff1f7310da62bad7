/*
 * Draws the three daily-task rows, handles their claim and skip buttons, and pays the rewards. The
 * task data belongs to TaskController; this class fetches it on each use and switches a row
 * between its progress, claim and cool-down views. The views also save the slots, so showing one
 * changes the store. A claim pays, starts the cool-down, saves the progress and then sets a
 * reminder, through the push service if an endpoint exists and on the desktop otherwise.
 */
#include "progress/task_handler.h"

#include <string>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_start.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/level_base.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/sound_effect.h"
#include "progress/task_controller.h"

namespace calcora {
namespace {

constexpr int64_t kCoolDownHours = 6;

// Coins per unit of the target, by slot.
int CoinsPerTarget(int slot) {
    if (slot == 1) return 100;
    if (slot == 2) return 20;
    return 33;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// The push service's full universal date-and-time text: "Thursday, 01 January 2026 18:00:00".
std::string UniversalFullText(const DateTime& t) {
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    char buffer[80];
    // Months count from 1 and the table from 0, hence the minus one; the weekday indexes its table
    // directly, with Sunday as 0. The longest names with a four-digit year take 37 characters,
    // well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d", kDays[t.dayOfWeek()],
                  t.day(), kMonths[t.month() - 1], t.year(), t.hour(), t.minute(), t.second());
    return buffer;
}

}  // namespace

// Turns slot 1 to 3 into index 0 to 2. Other numbers give null, which the callers check before
// they touch a row.
TaskHandler::SlotView* TaskHandler::View(int slot) {
    if (slot < 1 || slot > 3) return nullptr;
    return &slots[static_cast<size_t>(slot - 1)];
}

void TaskHandler::Awake() {
    // The listeners hold a Ref instead of a bare pointer, so a click after this handler has gone
    // does nothing.
    Ref<TaskHandler> self(this);
    for (int slot = 1; slot <= 3; ++slot) {
        SlotView& view = slots[static_cast<size_t>(slot - 1)];
        GameObject* row = view.Task.get();
        if (auto* claim = row ? row->GetComponent<Button>() : nullptr) {
            claim->onClick.AddListener([self, slot] {
                if (TaskHandler* handler = self.get()) handler->ClaimSlot(slot);
            });
        }
        GameObject* skip = view.Skip.get();
        if (auto* button = skip ? skip->GetComponent<Button>() : nullptr) {
            button->onClick.AddListener([self, slot] {
                TaskHandler* handler = self.get();
                // Looked up at the click, not when binding, so the scene's Awake order does not
                // matter. Reset then draws the new task and redraws the row.
                TaskController* controller =
                    handler ? TaskController::Instance(handler->world()) : nullptr;
                if (controller) controller->Reset(slot);
            });
        }
    }
}

void TaskHandler::Start() {
    World& w = world();
    if (TaskController* controller = TaskController::Instance(w)) {
        controller->push().Start(w.settings().GetString("push_app_id"));
    } else {
        LogSkippedStep(w, "TaskController", "starting the reminders");
    }
    // A time-attack run left halfway ends here: the next one starts as a new run.
    ForgetRun(w.prefs());
    w.prefs().SetInt(keys::kExpDuring, 0);
}

// Copies the controller's slots over the stored ones, all three at a time. The controller must
// have loaded them first, or this would overwrite stored tasks with unloaded ones.
void TaskHandler::SavePrefs() {
    TaskController* controller = TaskController::Instance(world());
    if (!controller) return;
    for (int slot = 1; slot <= 3; ++slot) {
        world().prefs().SetString(keys::CurrentTaskKey(slot), controller->Slot(slot).task);
        PrefCrypt::SetBool(world(), keys::TaskCompletedKey(slot), controller->Slot(slot).completed);
    }
}

void TaskHandler::SetFill(int slot, float fraction) {
    SlotView* view = View(slot);
    if (Image* fill = view ? view->Fill.get() : nullptr) fill->fillAmount = fraction;
}

void TaskHandler::ClaimView(int slot) {
    SlotView* view = View(slot);
    TaskController* controller = TaskController::Instance(world());
    if (!view || !controller) return;
    if (GameObject* row = view->Task.get()) {
        if (auto* button = row->GetComponent<Button>()) {
            button->SetEnabled(true);
            button->interactable = true;
        }
        if (auto* background = row->GetComponent<Image>()) background->color = ClaimReward;
    }
    if (Text* text = view->TaskText.get()) {
        // The text comes from the store, not from the controller's slot, so a new task has to be
        // saved before its view is shown.
        text->text = world().prefs().GetString(keys::CurrentTaskKey(slot));
        text->color = TextTaskColor;
    }
    if (Text* status = view->StatusText.get()) {
        status->text = "Claim Reward";
        status->color = TextCompletedColor;
        status->alignment = TextAnchor::LowerRight;
    }
    Show(view->Skip, false);
    Show(view->Slider, false);
    // Offering the claim is also a change of state: without a time key RefreshTasks does not see a
    // cool-down, and the completed flag is what makes ClaimSlot pay.
    world().prefs().DeleteKey(keys::TaskTimeKey(slot));
    controller->Slot(slot).SetCompleted(true);
    SavePrefs();
}

void TaskHandler::ProgressView(int slot) {
    SlotView* view = View(slot);
    if (!view) return;
    if (GameObject* row = view->Task.get()) {
        if (auto* button = row->GetComponent<Button>()) {
            button->SetEnabled(true);
            // Keeps the button enabled but not clickable, so an unfinished task cannot be claimed
            // from its row.
            button->interactable = false;
        }
        if (auto* background = row->GetComponent<Image>())
            background->color = TextNotCompletedColor;
    }
    if (Text* text = view->TaskText.get()) {
        text->text = world().prefs().GetString(keys::CurrentTaskKey(slot));
        text->color = TextTaskColor;
    }
    if (Text* status = view->StatusText.get()) {
        status->text = "";
        status->color = CurrentTask;
        status->alignment = TextAnchor::LowerRight;
    }
    Show(view->Slider, true);
    // An empty bar is right after Reset, which has deleted the count. RefreshTasks fills in an
    // existing count afterwards.
    SetFill(slot, 0.0f);
    Show(view->Skip, true);
    SavePrefs();
}

void TaskHandler::CoolDownView(int slot) {
    SlotView* view = View(slot);
    if (!view) return;
    if (GameObject* row = view->Task.get()) {
        if (auto* button = row->GetComponent<Button>()) {
            button->SetEnabled(false);
            button->interactable = false;
        }
        if (auto* background = row->GetComponent<Image>()) background->color = TextTaskColor;
    }
    if (Text* text = view->TaskText.get()) text->text = "";
    if (Text* status = view->StatusText.get()) {
        const DateTime end = PrefCrypt::GetDate(world(), keys::TaskTimeKey(slot));
        // The clock counts whole seconds, so the time truly left is just under what it shows:
        // right after a claim that is 5 hours and some minutes, not 6.
        const int64_t left = end.SecondsSince(world().clock().Now());
        // Subtracting one second makes a full hour count as the hour below: 3601 seconds left show
        // 1, 3600 show 0. A time already past shows 0, and the remainder keeps the figure under 24
        // if the clock was set back.
        const int64_t hours = left > 0 ? (left - 1) / 3600 % 24 : 0;
        status->text = std::to_string(hours) + " Hours Left";
        status->color = TextCoolDown;
        status->alignment = TextAnchor::MiddleCenter;
    }
    Show(view->Skip, false);
    Show(view->Slider, false);
    SavePrefs();
}

void TaskHandler::ClaimSlot(int slot) {
    World& w = world();
    TaskController* controller = TaskController::Instance(w);
    if (!controller || !View(slot)) return;
    DailyTask& task = controller->Slot(slot);
    PlaySoundEffect(w, kTaskCompleteSound);
    // Only a slot marked completed pays. A target of 5 in slot 2 gives 100 coins and six GiveExp
    // calls.
    if (task.completed) {
        const int target = task.GetNumber();
        RewardController::AddCoins(w, target * CoinsPerTarget(slot));
        LevelBase level(w);
        for (int i = 0; i < target + 1; ++i) level.GiveExp();
        AchievementController::Advance(w, "Task Master", 1);
    }
    task.SetCompleted(true);
    // Must precede CoolDownView, which reads this date for its hours. It uses Now because Check
    // compares it with Now; the reminder uses UtcNow because Update polls with that.
    PrefCrypt::SetDate(w, keys::TaskTimeKey(slot), w.clock().Now().AddHours(kCoolDownHours));
    CoolDownView(slot);
    // The slot still holds the claimed task, since a new one is drawn only when the cool-down
    // ends, so this removes the finished count.
    w.prefs().DeleteKey(task.task);
    // Saved after the reward, the flag, the date and the removed count are all in place, so they
    // are kept together.
    w.SaveProgress();
    Remind();
}

void TaskHandler::Remind() {
    World& w = world();
    TaskController* controller = TaskController::Instance(w);
    if (!controller) return;
    Push& push = controller->push();
    const DateTime due = w.clock().UtcNow().AddHours(kCoolDownHours);
    if (!push.HasEndpoint()) {
        controller->RemindOnDesktop(due);
        return;
    }
    // Fixed before the ids are requested, so a late answer does not move the reminder. The
    // callback keeps its own copy of the text, and without a push token it sends nothing.
    const std::string sendAfter = UniversalFullText(due);
    // The push client outlives this scene's handler: the callback holds the client only.
    push.IdsAvailable([&push, sendAfter](const PushIds& ids) {
        if (ids.pushToken.empty()) return;
        push.PostNotification({{"contents", {{"en", kTaskReminder}}},
                               {"include_player_ids", {ids.userId}},
                               {"send_after", sendAfter}});
    });
}

}  // namespace calcora
