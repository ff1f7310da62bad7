#pragma once

#include <string>
#include <string_view>

namespace calcora {

class Prefs;

// Every key of the preference store. The texts are what players' stores already hold, so they
// never change; a key built at run time has its builder below.
namespace keys {

// The round: mode, chapter and stage, and what one stage of a run hands to the next.
inline constexpr std::string_view kMode = "MODE";  // through ReadRoundMode / WriteRoundMode
inline constexpr std::string_view kDifficulty = "DIFFICULTY";
inline constexpr std::string_view kLevelToLoad = "LEVELTOLOAD";
inline constexpr std::string_view kNumOfQuestion = "NUMOFQUESTION";
inline constexpr std::string_view kFirstQuestion = "FIRSTQUESTION";
inline constexpr std::string_view kNextLevel = "NextLevel";  // text "true" / "false"
inline constexpr std::string_view kCarryOverTime = "CarryOverTime";
inline constexpr std::string_view kCarryOverScore = "CarryOverScore";
inline constexpr std::string_view k3Score = "3Score";
inline constexpr std::string_view kHighscore = "Highscore";
inline constexpr std::string_view kScore = "Score";
inline constexpr std::string_view kExpDuring = "ExpDuring";
inline constexpr std::string_view kNewLevel = "NewLevel";
inline constexpr std::string_view kPlayerName = "PLAYERNAME";
inline constexpr std::string_view kGender = "GENDER";

// Settings.
inline constexpr std::string_view kSoundEffect = "SOUNDEFFECT";
inline constexpr std::string_view kBackgroundMusic = "BACKGROUNDMUSIC";
inline constexpr std::string_view kVibration = "VIBRATION";
inline constexpr std::string_view kJoypad = "Joypad";
inline constexpr std::string_view kTopDown = "TopDown";
inline constexpr std::string_view kWait = "Wait";
inline constexpr std::string_view kVolume = "VOLUME";
inline constexpr std::string_view kLastGamemode = "LastGamemode";

// Player level, achievements and currency.
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kExperience = "Experience";
inline constexpr std::string_view kEndExp = "EndExp";
inline constexpr std::string_view kStrengthBonus = "Strength Bonus";
inline constexpr std::string_view kCoins = "Coins";

// Daily tasks and the daily reward. "Completed n", "Time n" and "Date" are written through the
// encrypted store.
inline constexpr std::string_view kCurrentTask1 = "Current Task 1";
inline constexpr std::string_view kCurrentTask2 = "Current Task 2";
inline constexpr std::string_view kCurrentTask3 = "Current Task 3";
inline constexpr std::string_view kCompleted1 = "Completed 1";
inline constexpr std::string_view kCompleted2 = "Completed 2";
inline constexpr std::string_view kCompleted3 = "Completed 3";
inline constexpr std::string_view kTime1 = "Time 1";
inline constexpr std::string_view kTime2 = "Time 2";
inline constexpr std::string_view kTime3 = "Time 3";
inline constexpr std::string_view kClaimed = "Claimed";
inline constexpr std::string_view kDate = "Date";

// Skin shop; the two purchase lists are written through the encrypted store.
inline constexpr std::string_view kFemaleMaterial = "Female Material";
inline constexpr std::string_view kMaleMaterial = "Male Material";
inline constexpr std::string_view kPreviewedSkin = "Previewed Skin";
inline constexpr std::string_view kPreviewedSkinId = "Previewed Skin ID";
inline constexpr std::string_view kPreviewedSkinPrice = "Previewed Skin Price";
inline constexpr std::string_view kPreviewedSkinName = "Previewed Skin Name";
inline constexpr std::string_view kPurchasedSkins = "Purchased Skins";
inline constexpr std::string_view kPurchasedPowerups = "Purchased Powerups";

// When the desktop's reminder of a claimed task falls due (UTC), kept so that a reminder due
// while the game was closed is shown at the next start.
inline constexpr std::string_view kTaskReminderDue = "Task Reminder Due";

// The three keys of task slot 1 to 3: "Current Task n", "Completed n", "Time n".
std::string CurrentTaskKey(int slot);
std::string TaskCompletedKey(int slot);
std::string TaskTimeKey(int slot);

// "achProgress01" ... "achProgress30" and "achState01" ... "achState30", for achievement 1 to 30.
std::string AchievementProgressKey(int achievement);
std::string AchievementStateKey(int achievement);

// What a power-up slot key holds: text for Icon, Name and Description, int for the rest.
enum class PowerupField { Icon, Name, Armor, Price, Description, Id, Level };

// "Powerup1 Icon" ... "Powerup3 Level", for equip slot 1 to 3.
std::string PowerupSlotKey(int slot, PowerupField field);

}  // namespace keys

// Moves ("DIFFICULTY", "LEVELTOLOAD") on to the stage after a cleared one: the last stage of
// chapters 1 and 2 leads to the first of the next chapter; any other stage, the last of chapter
// 3 included, only increments "LEVELTOLOAD" (so the end of the campaign reads as stage 8).
void AdvanceStoryStage(Prefs& prefs);

}  // namespace calcora
