/*
 * Keeps three daily tasks in step with the store, counts progress towards them and passes
 * reminders to the push client. The first controller registers itself in Awake and fills its slots
 * in Start; Update then rebuilds them once per visit to the hub scene. Progress is a float stored
 * under the task's own text, so counting works only while both sides build the same text.
 * RefreshTasks picks the claim, progress or cool-down view of each slot on TaskHandler, whose
 * views write the slots back.
 */
#include "progress/task_controller.h"

#include <string>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "platform/desktop_notifier.h"
#include "platform/recording_notifier.h"
#include "platform/world.h"
#include "progress/pref_crypt.h"
#include "progress/task_handler.h"

namespace calcora {

TaskController* TaskController::Instance(World& world) {
    return world.instances().Get<TaskController>();
}

void TaskController::CountAction(World& world, TaskKind kind) {
    TaskController* tasks = Instance(world);
    if (!tasks) {
        LogSkippedStep(world, "TaskController", "counting the daily task");
        return;
    }
    const DailyTask& slot = tasks->Slot(TaskSlot(kind));
    // The text is built with the slot's own target number, so a match means both kind and target
    // agree. That text is also the progress key: a stored 2.0 under it becomes 3.0.
    const std::string text = TaskText(kind, slot.GetNumber());
    if (slot.GetTask() != text) return;
    Prefs& prefs = world.prefs();
    prefs.SetFloat(text, prefs.GetFloat(text) + 1.0f);
}

// Numbers other than 2 and 3 fall back to the first slot, so a wrong number changes dt1 instead of
// failing.
DailyTask& TaskController::Slot(int slot) {
    if (slot == 2) return dt2;
    if (slot == 3) return dt3;
    return dt1;
}

// Guards Start and Update. A later copy leaves Awake before push_ is made, so letting it run on
// would dereference a null pointer.
bool TaskController::IsFirst() {
    return Instance(world()) == this;
}

void TaskController::Awake() {
    if (TaskController* first = Instance(world()); first && first != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
    world().DontDestroyOnLoad(&gameObject());

    const Settings& settings = world().settings();
    const std::string address = settings.GetString("push_endpoint");
    std::optional<Push::Endpoint> endpoint = Push::ParseEndpoint(address);
    if (!address.empty() && !endpoint)
        world().log().Warning("push_endpoint is not an http(s) address; reminders stay local");
    std::unique_ptr<Notifier> notifier;
    if (settings.GetInt("push_desktop_notify") == 1) {
        notifier = std::make_unique<DesktopNotifier>();
    } else {
        notifier = std::make_unique<RecordingNotifier>();
    }
    // Made even without an endpoint, because push() and Update dereference it unchecked; the
    // missing endpoint is what later sends Remind to the desktop.
    push_ = std::make_unique<Push>(std::move(endpoint), std::move(notifier));
}

void TaskController::Start() {
    if (!IsFirst()) return;
    // A reminder that fell due while the game was closed shows now; one still ahead is waited for.
    if (const DateTime due = PrefCrypt::GetDate(world(), keys::kTaskReminderDue);
        due != DateTime{}) {
        push_->ScheduleLocal(kTaskReminder, due);
        reminderDue_ = due;
    }
    FindHandler();
    // The slots receive their task texts before RefreshTasks, which calls SetRandomTask on a slot
    // with nothing stored.
    for (int slot = 1; slot <= 3; ++slot) {
        for (std::string_view task : SlotTasks(slot)) Slot(slot).Add(std::string(task));
    }
    RefreshTasks();
}

void TaskController::RemindOnDesktop(DateTime dueUtc) {
    // Scheduling covers this run and the stored date covers a restart, when Start schedules it
    // again. There is one key, so a later claim replaces the date of an earlier one.
    push_->ScheduleLocal(kTaskReminder, dueUtc);
    PrefCrypt::SetDate(world(), keys::kTaskReminderDue, dueUtc);
    reminderDue_ = dueUtc;
}

void TaskController::OnDestroy() {
    world().instances().Clear(this);
}

bool TaskController::FindHandler() {
    if (!Task) Task = world().FindObjectOfType<TaskHandler>();
    return static_cast<bool>(Task);
}

void TaskController::Update() {
    if (!IsFirst()) return;
    // One reading serves both Poll and the check after it. With two readings a reminder could fall
    // due in between and be deleted from the store unshown.
    const DateTime now = world().clock().UtcNow();
    push_->Poll(now, world().log());
    // Poll has shown every desktop reminder that is due.
    if (reminderDue_ && *reminderDue_ <= now) {
        PrefCrypt::DeleteKey(world(), keys::kTaskReminderDue);
        reminderDue_.reset();
    }

    Input& input = world().input();
    if (input.GetDevKeyDown(Key::C) && FindHandler()) {
        for (int slot = 1; slot <= 3; ++slot) Task->ClaimView(slot);
    }
    if (input.GetDevKeyDown(Key::R)) {
        for (int slot = 1; slot <= 3; ++slot) Reset(slot);
    }

    // Leaving the hub clears the flag, so the next visit refreshes once more with that scene's
    // TaskHandler and the counts gathered meanwhile.
    if (world().scenes().GetActiveScene().name != kHubScene.name) {
        taskchecked = false;
        return;
    }
    if (taskchecked) return;
    if (!Task) {
        FindHandler();
        return;
    }
    RefreshTasks();
    taskchecked = true;
}

// Works in passes whose order matters: load the slots, write them back, choose the views, then
// apply the counters. The views read the task text from the store and save all three slots, so
// every slot must be loaded and stored before the first view is shown.
void TaskController::RefreshTasks() {
    World& w = world();
    Prefs& prefs = w.prefs();
    for (int slot = 1; slot <= 3; ++slot) {
        DailyTask& task = Slot(slot);
        const std::string key = keys::CurrentTaskKey(slot);
        const std::string stored = prefs.GetString(key);
        if (prefs.HasKey(key) && !stored.empty()) {
            task.SetTask(stored);
        } else {
            task.SetRandomTask(w.random());
        }
        const std::string completedKey = keys::TaskCompletedKey(slot);
        task.SetCompleted(PrefCrypt::HasKey(w, completedKey) &&
                          PrefCrypt::GetBool(w, completedKey));
    }
    for (int slot = 1; slot <= 3; ++slot) {
        prefs.SetString(keys::CurrentTaskKey(slot), Slot(slot).task);
        PrefCrypt::SetBool(w, keys::TaskCompletedKey(slot), Slot(slot).completed);
    }

    TaskHandler* view = Task.get();
    if (!view) LogSkippedStep(w, "TaskHandler", "showing the tasks");
    for (int slot = 1; slot <= 3; ++slot) {
        const bool coolingDown = prefs.HasKey(keys::TaskTimeKey(slot));
        if (Slot(slot).completed && coolingDown) {
            // Check may end the cool-down here and draw a new task. The counter pass then finds no
            // count under the new text and starts it at 0.
            Check(slot);
        } else if (view) {
            if (Slot(slot).completed) {
                view->ClaimView(slot);
            } else {
                view->ProgressView(slot);
            }
        }
    }
    for (int slot = 1; slot <= 3; ++slot) {
        const DailyTask& task = Slot(slot);
        // A task without a count, or one still cooling down, is set to zero and skips the bar and
        // the claim.
        if (!prefs.HasKey(task.task) || prefs.HasKey(keys::TaskTimeKey(slot))) {
            prefs.SetFloat(task.task, 0.0f);
            continue;
        }
        const float counter = prefs.GetFloat(task.task);
        const int target = task.GetNumber();
        if (!view) continue;
        if (counter >= static_cast<float>(target)) {
            view->ClaimView(slot);
        } else {
            // ProgressView has emptied the bar, so the real share is set afterwards: a count of 3
            // with a target of 5 fills 0.6.
            view->SetFill(slot, target > 0 ? counter / static_cast<float>(target) : 0.0f);
        }
    }
}

void TaskController::Check(int slot) {
    // The cool-down view comes first because Reset ends with ProgressView, which must have the
    // last word when the time is up. Reaching the due second exactly counts as up.
    if (TaskHandler* view = Task.get()) view->CoolDownView(slot);
    const DateTime due = PrefCrypt::GetDate(world(), keys::TaskTimeKey(slot));
    if (world().clock().Now() >= due) Reset(slot);
}

void TaskController::Reset(int slot) {
    World& w = world();
    Prefs& prefs = w.prefs();
    prefs.DeleteKey(keys::TaskTimeKey(slot));
    DailyTask& task = Slot(slot);
    task.SetRandomTask(w.random());
    // Stored before ProgressView, which takes the displayed text from this key.
    prefs.SetString(keys::CurrentTaskKey(slot), task.task);
    PrefCrypt::SetBool(w, keys::TaskCompletedKey(slot), task.completed);
    // The drawn task may have been skipped earlier with a count left under its text; deleting it
    // makes the new draw start from nothing.
    prefs.DeleteKey(task.task);
    if (TaskHandler* view = Task.get()) view->ProgressView(slot);
}

}  // namespace calcora
