/*
 * Draws a slot's task from its pool and reads the target from the task's text.
 */
#include "progress/daily_task.h"

#include "platform/random.h"
#include "progress/daily_task_rules.h"

namespace calcora {

void DailyTask::SetRandomTask(Random& random) {
    // An empty pool leaves the current task in place, yet `completed` is still cleared.
    if (!taskList.empty())
        task = taskList[static_cast<size_t>(random.Range(0, static_cast<int>(taskList.size())))];
    completed = false;
}

int DailyTask::GetNumber() const {
    return TaskCount(task).value_or(0);
}

}  // namespace calcora
