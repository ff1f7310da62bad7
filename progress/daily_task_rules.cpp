/*
 * Builds task texts from a kind and a count, and reads the count back out of a text. The stored
 * text is the only record of which kind a slot holds, so TaskProgressKey recognises a kind by
 * building its text again and comparing. The words here must therefore match the pools in the
 * header letter for letter.
 */
#include "progress/daily_task_rules.h"

#include <charconv>

#include "flow/pref_keys.h"
#include "platform/prefs.h"

namespace calcora {

namespace {

struct TaskWords {
    std::string_view before;  // up to and including the space before the count
    std::string_view after;   // from the space after the count
};

TaskWords WordsOf(TaskKind kind) {
    switch (kind) {
        case TaskKind::StoryStages:
            return {"Complete ", " Story Mode Stages"};
        case TaskKind::TimeAttackRuns:
            return {"Complete ", " Time Attack Runs"};
        case TaskKind::Powerups:
            return {"Use ", " Powerups"};
        case TaskKind::BluetoothMatches:
            return {"Play ", " Bluetooth Matches"};
        case TaskKind::QuestionsCorrect:
            return {"Answer ", " Questions Correct"};
        case TaskKind::QuestionsInArena:
            return {"Answer ", " Questions in Arena"};
    }
    return {};
}

}  // namespace

int TaskSlot(TaskKind kind) {
    switch (kind) {
        case TaskKind::StoryStages:
        case TaskKind::TimeAttackRuns:
            return 1;
        case TaskKind::Powerups:
        case TaskKind::BluetoothMatches:
            return 2;
        case TaskKind::QuestionsCorrect:
        case TaskKind::QuestionsInArena:
            return 3;
    }
    return 0;
}

std::string TaskText(TaskKind kind, int count) {
    const TaskWords words = WordsOf(kind);
    return std::string(words.before) + std::to_string(count) + std::string(words.after);
}

std::optional<int> TaskCount(std::string_view taskText) {
    const size_t first = taskText.find(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // For "Use 10 Powerups" this leaves "10 Powerups", and the next line cuts it to "10". With no
    // further space the rest of the text is the word.
    std::string_view word = taskText.substr(first + 1);
    word = word.substr(0, word.find(' '));
    int count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // The whole word must be digits, with at most a leading minus: "10x" stops early and is
    // refused, as are an empty word and a number too large for an int.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return count;
}

std::optional<std::string> TaskProgressKey(const Prefs& prefs, TaskKind kind) {
    const std::string task = prefs.GetString(keys::CurrentTaskKey(TaskSlot(kind)));
    const std::optional<int> count = TaskCount(task);
    if (!count) return std::nullopt;
    // The count comes from the stored text, so only the words can differ. If slot 1 holds
    // "Complete 2 Time Attack Runs", asking for StoryStages builds "Complete 2 Story Mode Stages",
    // which does not match.
    std::string rebuilt = TaskText(kind, *count);
    if (rebuilt != task) return std::nullopt;
    return rebuilt;
}

std::span<const std::string_view> SlotTasks(int slot) {
    switch (slot) {
        case 1:
            return kSlot1Tasks;
        case 2:
            return kSlot2Tasks;
        case 3:
            return kSlot3Tasks;
        default:
            return {};
    }
}

}  // namespace calcora
