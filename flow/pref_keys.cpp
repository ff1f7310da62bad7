#include "flow/pref_keys.h"

#include <charconv>
#include <cstdint>

#include "platform/prefs.h"

namespace calcora {

namespace keys {

namespace {

std::string TwoDigits(int number) {
    return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

std::string_view FieldSuffix(PowerupField field) {
    switch (field) {
        case PowerupField::Icon:
            return " Icon";
        case PowerupField::Name:
            return " Name";
        case PowerupField::Armor:
            return " Armor";
        case PowerupField::Price:
            return " Price";
        case PowerupField::Description:
            return " Description";
        case PowerupField::Id:
            return " Id";
        case PowerupField::Level:
            return " Level";
    }
    return {};
}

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

std::string CurrentTaskKey(int slot) {
    return "Current Task " + std::to_string(slot);
}
std::string TaskCompletedKey(int slot) {
    return "Completed " + std::to_string(slot);
}
std::string TaskTimeKey(int slot) {
    return "Time " + std::to_string(slot);
}

std::string AchievementProgressKey(int achievement) {
    return "achProgress" + TwoDigits(achievement);
}

std::string AchievementStateKey(int achievement) {
    return "achState" + TwoDigits(achievement);
}

std::string PowerupSlotKey(int slot, PowerupField field) {
    return "Powerup" + std::to_string(slot) + std::string(FieldSuffix(field));
}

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
    std::string_view word = taskText.substr(first + 1);
    word = word.substr(0, word.find(' '));
    int count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return count;
}

std::optional<std::string> TaskProgressKey(const Prefs& prefs, TaskKind kind) {
    const std::string task = prefs.GetString(CurrentTaskKey(TaskSlot(kind)));
    const std::optional<int> count = TaskCount(task);
    if (!count) return std::nullopt;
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

}  // namespace keys

void AdvanceStoryStage(Prefs& prefs) {
    const int32_t chapter = prefs.GetInt(keys::kDifficulty);
    const int32_t stage = prefs.GetInt(keys::kLevelToLoad);
    if (stage == 7 && (chapter == 0 || chapter == 1)) {
        prefs.SetInt(keys::kDifficulty, chapter + 1);
        prefs.SetInt(keys::kLevelToLoad, 0);
        return;
    }
    // Wraps like the game's own integer arithmetic on a stored value that is already the largest.
    prefs.SetInt(keys::kLevelToLoad, static_cast<int32_t>(static_cast<uint32_t>(stage) + 1u));
}

}  // namespace calcora
