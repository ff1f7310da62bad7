/*
 * Checks the rules that tie a daily task's wording to its progress. A task is stored as plain
 * text, its count is read back out of that text, and the text rebuilt from kind and count must
 * match before progress is counted under it. The wording is therefore also the key, and a changed
 * word or number format would break the link. The tests cover the building and reading of texts,
 * the lists of the three slots, and the lookup through stored preferences.
 */
#include "progress/daily_task_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/prefs.h"

namespace calcora {
namespace {

// Kept by hand: a new kind must be added here, or the tests that loop over the kinds will not see
// it.
constexpr TaskKind kAllKinds[] = {TaskKind::StoryStages,      TaskKind::TimeAttackRuns,
                                  TaskKind::Powerups,         TaskKind::BluetoothMatches,
                                  TaskKind::QuestionsCorrect, TaskKind::QuestionsInArena};

TEST(DailyTaskRules, TaskTextOfEachKind) {
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {TaskText(TaskKind::StoryStages, 2), "Complete 2 Story Mode Stages"},
        {TaskText(TaskKind::TimeAttackRuns, 5), "Complete 5 Time Attack Runs"},
        {TaskText(TaskKind::Powerups, 25), "Use 25 Powerups"},
        {TaskText(TaskKind::BluetoothMatches, 3), "Play 3 Bluetooth Matches"},
        {TaskText(TaskKind::QuestionsCorrect, 10), "Answer 10 Questions Correct"},
        {TaskText(TaskKind::QuestionsInArena, 15), "Answer 15 Questions in Arena"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// Every listed task must be rebuilt from its own count by exactly one kind, and that kind must be
// counted in the slot that lists it; otherwise its progress could never be counted.
TEST(DailyTaskRules, EveryListedTaskIsRebuiltByOneKindOfItsSlot) {
    // Gathers the kinds met across all slots, to show at the end that none is missing from the
    // lists.
    std::set<TaskKind> kindsListed;
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_EQ(SlotTasks(slot).size(), 6u);
        for (std::string_view task : SlotTasks(slot)) {
            SCOPED_TRACE(std::string(task));
            const std::optional<int> count = TaskCount(task);
            // Stops here when no count can be read, since it is dereferenced just below.
            ASSERT_TRUE(count.has_value());
            std::vector<TaskKind> matching;
            for (TaskKind kind : kAllKinds) {
                // Tries the count with each kind. "Use 25 Powerups" gives 25, and of the six texts
                // built with 25 only the power-up one equals it.
                if (TaskText(kind, *count) == task) matching.push_back(kind);
            }
            // No match would leave the task without progress, and two would let one task count two
            // kinds of play. It also guards matching[0].
            ASSERT_EQ(matching.size(), 1u);
            EXPECT_EQ(TaskSlot(matching[0]), slot);
            kindsListed.insert(matching[0]);
        }
    }
    // The set can hold only kinds from kAllKinds, so equal sizes mean that each of them is listed
    // at least once.
    EXPECT_EQ(kindsListed.size(), std::size(kAllKinds));
    // Slots are numbered from 1 to 3; a number just outside gives an empty list.
    EXPECT_TRUE(SlotTasks(0).empty());
    EXPECT_TRUE(SlotTasks(4).empty());
}

// The whole second word must be a number that fits an int: trailing letters, as in 10x, and
// 99999999999, too large for 32 bits, both give no count.
TEST(DailyTaskRules, TaskCountReadsTheSecondWord) {
    const struct {
        const char* text;
        std::optional<int> count;
    } cases[] = {
        {"Use 10 Powerups", 10},
        {"Answer 15 Questions in Arena", 15},
        {"Complete 2 Story Mode Stages", 2},
        {"", std::nullopt},
        {"Use", std::nullopt},
        {"Use ten Powerups", std::nullopt},
        {"Use 10x Powerups", std::nullopt},
        {"Use  10 Powerups", std::nullopt},  // the second word is empty
        {"Use 99999999999 Powerups", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TaskCount(c.text), c.count) << '"' << c.text << '"';
}

// When the kind matches the task stored in its slot, the key is the stored text itself. Otherwise
// there is no key, so play of another kind adds nothing to that task.
TEST(DailyTaskRules, TaskProgressKeyOnlyForTheKindInItsSlot) {
    const struct {
        int slot;
        const char* slotTask;
        TaskKind kind;
        std::optional<std::string> key;
    } cases[] = {
        {2, "Use 25 Powerups", TaskKind::Powerups, "Use 25 Powerups"},
        {2, "Use 25 Powerups", TaskKind::BluetoothMatches, std::nullopt},
        {2, "Play 3 Bluetooth Matches", TaskKind::BluetoothMatches, "Play 3 Bluetooth Matches"},
        {1, "Complete 5 Time Attack Runs", TaskKind::TimeAttackRuns, "Complete 5 Time Attack Runs"},
        {1, "Complete 5 Time Attack Runs", TaskKind::StoryStages, std::nullopt},
        {1, "Complete 2 Story Mode Stages", TaskKind::StoryStages, "Complete 2 Story Mode Stages"},
        {3, "Answer 10 Questions in Arena", TaskKind::QuestionsInArena,
         "Answer 10 Questions in Arena"},
        {3, "Answer 10 Questions in Arena", TaskKind::QuestionsCorrect, std::nullopt},
        {3, "Answer 5 Questions Correct", TaskKind::QuestionsCorrect, "Answer 5 Questions Correct"},
        // A power-up task is only looked for in slot 2.
        {1, "Use 10 Powerups", TaskKind::Powerups, std::nullopt},
        // The count must be written exactly as the rebuilt text writes it.
        {2, "Use 010 Powerups", TaskKind::Powerups, std::nullopt},
        {2, "", TaskKind::Powerups, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slotTask) + " in slot " + std::to_string(c.slot));
        // New preferences for each case, so a task stored in another slot by an earlier case
        // cannot be found.
        auto prefs = MakeMemoryPrefs();
        prefs->SetString(keys::CurrentTaskKey(c.slot), c.slotTask);
        EXPECT_EQ(TaskProgressKey(*prefs, c.kind), c.key);
    }
}

// Before any task is stored, each kind must get no key, rather than an empty one under which
// progress could be saved.
TEST(DailyTaskRules, TaskProgressKeyWithNoTaskInTheSlot) {
    auto prefs = MakeMemoryPrefs();
    for (TaskKind kind : kAllKinds) EXPECT_FALSE(TaskProgressKey(*prefs, kind).has_value());
}

}  // namespace
}  // namespace calcora
