/*
 * Builds the numbered prefs keys and moves the stored story position on by one stage. Stored
 * values are found by the exact text of their key, so a change to a prefix, a suffix or the
 * padding here cuts off what was saved before.
 */
#include "flow/pref_keys.h"

#include <cstdint>

#include "platform/prefs.h"

namespace calcora {

namespace keys {

namespace {

// Pads 0 to 9 with a zero, so 7 gives "07" and 12 stays "12"; a negative number is left unpadded.
std::string TwoDigits(int number) {
    return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

// Each suffix starts with the space that parts it from the slot number, so slot 2 with Price gives
// "Powerup2 Price".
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
    // Reached only by a value outside the enum, whose key then ends at the slot number.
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

}  // namespace keys

void AdvanceStoryStage(Prefs& prefs) {
    const int32_t chapter = prefs.GetInt(keys::kDifficulty);
    const int32_t stage = prefs.GetInt(keys::kLevelToLoad);
    // From chapter 0, stage 7 leads to chapter 1, stage 0. In chapter 2 this branch is not taken,
    // so stage 7 becomes 8 and the chapter stays 2.
    if (stage == 7 && (chapter == 0 || chapter == 1)) {
        prefs.SetInt(keys::kDifficulty, chapter + 1);
        prefs.SetInt(keys::kLevelToLoad, 0);
        return;
    }
    // Wraps like the game's own integer arithmetic on a stored value that is already the largest.
    prefs.SetInt(keys::kLevelToLoad, static_cast<int32_t>(static_cast<uint32_t>(stage) + 1u));
}

}  // namespace calcora
