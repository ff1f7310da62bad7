#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calcora {

class Prefs;

// The six kinds of daily task. The task's text is also the key of its progress count.
enum class TaskKind {
    StoryStages,       // "Complete n Story Mode Stages", slot 1
    TimeAttackRuns,    // "Complete n Time Attack Runs", slot 1
    Powerups,          // "Use n Powerups", slot 2
    BluetoothMatches,  // "Play n Bluetooth Matches", slot 2
    QuestionsCorrect,  // "Answer n Questions Correct", slot 3
    QuestionsInArena,  // "Answer n Questions in Arena", slot 3
};

// The task slot (1 to 3) that holds tasks of this kind.
int TaskSlot(TaskKind kind);

// The text of the task of this kind with this count, e.g. "Use 10 Powerups".
std::string TaskText(TaskKind kind, int count);

// The count of a task text: its second word read as a whole number. Nothing when the text has
// no second word or that word is not a number.
std::optional<int> TaskCount(std::string_view taskText);

// The progress key to count an action of this kind: the text of the task in the kind's slot,
// when that task is of this kind. Nothing when the slot holds a task of another kind (or none),
// in which case the action counts for no task.
std::optional<std::string> TaskProgressKey(const Prefs& prefs, TaskKind kind);

// The tasks each slot draws from.
inline constexpr std::array<std::string_view, 6> kSlot1Tasks = {
    "Complete 2 Story Mode Stages", "Complete 3 Story Mode Stages", "Complete 5 Story Mode Stages",
    "Complete 2 Time Attack Runs",  "Complete 3 Time Attack Runs",  "Complete 5 Time Attack Runs",
};
inline constexpr std::array<std::string_view, 6> kSlot2Tasks = {
    "Use 10 Powerups",          "Use 25 Powerups",          "Use 50 Powerups",
    "Play 2 Bluetooth Matches", "Play 3 Bluetooth Matches", "Play 5 Bluetooth Matches",
};
inline constexpr std::array<std::string_view, 6> kSlot3Tasks = {
    "Answer 5 Questions Correct",  "Answer 10 Questions Correct",  "Answer 15 Questions Correct",
    "Answer 5 Questions in Arena", "Answer 10 Questions in Arena", "Answer 15 Questions in Arena",
};

// The task list of slot 1 to 3; empty for any other slot.
std::span<const std::string_view> SlotTasks(int slot);

}  // namespace calcora
