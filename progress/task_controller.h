#pragma once

#include <memory>
#include <optional>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/push.h"
#include "progress/daily_task.h"
#include "progress/daily_task_rules.h"

namespace calcora {

class TaskHandler;
class World;

// The three daily-task slots for the whole run (the first one made stays across scene loads,
// later copies remove themselves), and the push client that reminds the player when a claimed
// slot has a new task. Slots are numbered 1 to 3.
// What the reminder of a claimed task says, on the desktop and through the push service.
inline constexpr const char* kTaskReminder = "New daily task ready!";

class TaskController : public Behaviour {
  public:
    static TaskController* Instance(World& world);
    // One counted action of a kind (a stage cleared, a power-up used, ...): adds 1 to the task's
    // progress key while the task in the kind's slot is exactly that kind's task. Logged and
    // skipped when there is no controller in the run.
    static void CountAction(World& world, TaskKind kind);

    DailyTask dt1;
    DailyTask dt2;
    DailyTask dt3;
    Ref<TaskHandler> Task;
    bool taskchecked = false;

    DailyTask& Slot(int slot);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Rebuilds the three slots from the store and shows them.
    void RefreshTasks();
    // Draws a new task for the slot.
    void Reset(int slot);
    void Reset1() { Reset(1); }
    void Reset2() { Reset(2); }
    void Reset3() { Reset(3); }
    // Shows the slot's cool-down and ends it when it is due.
    void Check(int slot);
    void Check1() { Check(1); }
    void Check2() { Check(2); }
    void Check3() { Check(3); }

    // Made in Awake from the settings "push_endpoint" and "push_desktop_notify".
    Push& push() { return *push_; }
    // The desktop's reminder at `dueUtc`, kept in the store until it has been shown.
    void RemindOnDesktop(DateTime dueUtc);

  private:
    bool IsFirst();
    bool FindHandler();
    std::unique_ptr<Push> push_;
    std::optional<DateTime> reminderDue_;  // the stored desktop reminder, until it has shown
};

}  // namespace calcora
