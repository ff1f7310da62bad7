/*
 * Pins down the exact text of the built preference keys and the step from one story stage to the
 * next. The step reads chapter and stage from the preferences and writes its result back there, so
 * the tests look at the store afterwards and not at a return value.
 */
#include "flow/pref_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/prefs.h"

namespace calcora {
namespace {

using keys::PowerupField;

// Values are saved under these strings, so a changed space or digit would lose what was stored
// before. Achievement numbers are padded to two digits (1 gives 01), the other numbers are not.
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
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(AdvanceStoryStage, MovesToTheNextStage) {
    // Stage 7 rolls over to stage 0 of the next chapter from chapters 0 and 1: (0, 7) gives (1,
    // 0). The other rows add one to the stage, and INT32_MAX must wrap to INT32_MIN.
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
    // GetInt would read 0 for an absent chapter as well, so HasKey is asked: a step within a
    // chapter must not write the chapter key.
    EXPECT_FALSE(prefs->HasKey(keys::kDifficulty));
}

}  // namespace
}  // namespace calcora
