#include "flow/pref_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace calcora {
namespace {

using keys::PowerupField;
using keys::TaskKind;

constexpr TaskKind kAllKinds[] = {TaskKind::StoryStages,      TaskKind::TimeAttackRuns,
                                  TaskKind::Powerups,         TaskKind::BluetoothMatches,
                                  TaskKind::QuestionsCorrect, TaskKind::QuestionsInArena};

TEST(PrefKeys, BuiltKeys) {
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {keys::AchievementProgressKey(1), "achProgress01"},
        {keys::AchievementProgressKey(9), "achProgress09"},
        {keys::AchievementProgressKey(10), "achProgress10"},
        {keys::AchievementProgressKey(30), "achProgress30"},
        {keys::AchievementStateKey(1), "achState01"},
        {keys::AchievementStateKey(30), "achState30"},
        {keys::PowerupSlotKey(1, PowerupField::Icon), "Powerup1 Icon"},
        {keys::PowerupSlotKey(1, PowerupField::Name), "Powerup1 Name"},
        {keys::PowerupSlotKey(1, PowerupField::Armor), "Powerup1 Armor"},
        {keys::PowerupSlotKey(2, PowerupField::Price), "Powerup2 Price"},
        {keys::PowerupSlotKey(2, PowerupField::Description), "Powerup2 Description"},
        {keys::PowerupSlotKey(3, PowerupField::Id), "Powerup3 Id"},
        {keys::PowerupSlotKey(3, PowerupField::Level), "Powerup3 Level"},
        {keys::CurrentTaskKey(1), "Current Task 1"},
        {keys::CurrentTaskKey(3), "Current Task 3"},
        {keys::TaskCompletedKey(2), "Completed 2"},
        {keys::TaskTimeKey(3), "Time 3"},
        {keys::TaskText(TaskKind::StoryStages, 2), "Complete 2 Story Mode Stages"},
        {keys::TaskText(TaskKind::TimeAttackRuns, 5), "Complete 5 Time Attack Runs"},
        {keys::TaskText(TaskKind::Powerups, 25), "Use 25 Powerups"},
        {keys::TaskText(TaskKind::BluetoothMatches, 3), "Play 3 Bluetooth Matches"},
        {keys::TaskText(TaskKind::QuestionsCorrect, 10), "Answer 10 Questions Correct"},
        {keys::TaskText(TaskKind::QuestionsInArena, 15), "Answer 15 Questions in Arena"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// Every listed task must be rebuilt from its own count by exactly one kind, and that kind must be
// counted in the slot that lists it; otherwise its progress could never be counted.
TEST(PrefKeys, EveryListedTaskIsRebuiltByOneKindOfItsSlot) {
    std::set<TaskKind> kindsListed;
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_EQ(keys::SlotTasks(slot).size(), 6u);
        for (std::string_view task : keys::SlotTasks(slot)) {
            SCOPED_TRACE(std::string(task));
            const std::optional<int> count = keys::TaskCount(task);
            ASSERT_TRUE(count.has_value());
            std::vector<TaskKind> matching;
            for (TaskKind kind : kAllKinds) {
                if (keys::TaskText(kind, *count) == task) matching.push_back(kind);
            }
            ASSERT_EQ(matching.size(), 1u);
            EXPECT_EQ(keys::TaskSlot(matching[0]), slot);
            kindsListed.insert(matching[0]);
        }
    }
    EXPECT_EQ(kindsListed.size(), std::size(kAllKinds));
    EXPECT_TRUE(keys::SlotTasks(0).empty());
    EXPECT_TRUE(keys::SlotTasks(4).empty());
}

TEST(PrefKeys, TaskCountReadsTheSecondWord) {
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
    for (const auto& c : cases) EXPECT_EQ(keys::TaskCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(PrefKeys, TaskProgressKeyOnlyForTheKindInItsSlot) {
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
        auto prefs = MakeMemoryPrefs();
        prefs->SetString(keys::CurrentTaskKey(c.slot), c.slotTask);
        EXPECT_EQ(keys::TaskProgressKey(*prefs, c.kind), c.key);
    }
}

TEST(PrefKeys, TaskProgressKeyWithNoTaskInTheSlot) {
    auto prefs = MakeMemoryPrefs();
    for (TaskKind kind : kAllKinds) EXPECT_FALSE(keys::TaskProgressKey(*prefs, kind).has_value());
}

TEST(AdvanceStoryStage, MovesToTheNextStage) {
    const struct {
        int32_t chapter, stage;
        int32_t nextChapter, nextStage;
    } cases[] = {
        {0, 0, 0, 1},
        {0, 6, 0, 7},
        {0, 7, 1, 0},
        {1, 3, 1, 4},
        {1, 7, 2, 0},
        {2, 6, 2, 7},
        {2, 7, 2, 8},  // past the last stage of the campaign
        {0, 8, 0, 9},  // the old level menu's out-of-range stage
        {3, 7, 3, 8},  // no chapter after "None"
        {0, INT32_MAX, 0, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.chapter) + ", " + std::to_string(c.stage) + ")");
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(keys::kDifficulty, c.chapter);
        prefs->SetInt(keys::kLevelToLoad, c.stage);
        AdvanceStoryStage(*prefs);
        EXPECT_EQ(prefs->GetInt(keys::kDifficulty), c.nextChapter);
        EXPECT_EQ(prefs->GetInt(keys::kLevelToLoad), c.nextStage);
    }
}

TEST(AdvanceStoryStage, AbsentKeysReadAsTheFirstStage) {
    auto prefs = MakeMemoryPrefs();
    AdvanceStoryStage(*prefs);
    EXPECT_EQ(prefs->GetInt(keys::kLevelToLoad), 1);
    EXPECT_FALSE(prefs->HasKey(keys::kDifficulty));
}

}  // namespace
}  // namespace calcora
