#pragma once

#include <string>
#include <vector>

namespace calcora {

class Random;

// One daily-task slot: its current task, whether it reached its target, and the pool it
// draws from. The task's text is also the key of its progress counter.
class DailyTask {
  public:
    std::string task;
    bool completed = false;
    std::vector<std::string> taskList;

    void Add(std::string entry) { taskList.push_back(std::move(entry)); }
    // A uniformly drawn pool entry (the same one may come again); clears `completed`.
    void SetRandomTask(Random& random);
    void SetTask(std::string value) { task = std::move(value); }
    void SetCompleted(bool value) { completed = value; }
    const std::string& GetTask() const { return task; }
    bool GetCompleted() const { return completed; }
    // The target: the task's second word as a whole number; 0 when it has none.
    int GetNumber() const;
};

}  // namespace calcora
