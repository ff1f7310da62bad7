/*
 * Works on the record picked out by the difficulty and stage keys in the preferences. Start loads
 * the saved lists before showing a best score; a cleared stage then updates its record, the
 * furthest stage and the new-level key, saves, and advances achievements. SaveCampaignTime looks
 * the record up again by the same keys, so these must not change during a run's saving.
 */
#include "progress/high_score_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/save_load.h"
#include "progress/whole_number.h"

namespace calcora {

namespace {

constexpr int32_t kStages = static_cast<int32_t>(SaveLoad::kStagesPerDifficulty);

// The record of the current stage, or nothing (logged) when "DIFFICULTY" or "LEVELTOLOAD" is
// out of range.
LevelHighscoreSaveData* CurrentRecord(World& world, const char* unknownDifficulty) {
    // Both indices come from the preferences and may hold anything, so each is checked before use.
    // The list's own size is checked too, since it may be shorter than the number of stages.
    const int32_t d = world.prefs().GetInt(keys::kDifficulty);
    const int32_t s = world.prefs().GetInt(keys::kLevelToLoad);
    auto* list = SaveLoad::Of(world).HighScores(d);
    if (!list) {
        world.log().Error(unknownDifficulty);
        return nullptr;
    }
    if (s < 0 || s >= kStages || static_cast<size_t>(s) >= list->size()) {
        world.log().Error("HighScoreManager: stage " + std::to_string(s) + " is outside 0 to 7");
        return nullptr;
    }
    return &(*list)[static_cast<size_t>(s)];
}

// Returns a pointer so that the caller can raise the field in place; null for a difficulty other
// than 0 to 2.
int32_t* FurthestStage(MaxStage& furthest, int32_t difficulty) {
    switch (difficulty) {
        case 0:
            return &furthest.nMaxStageEasy;
        case 1:
            return &furthest.nMaxStageMedium;
        case 2:
            return &furthest.nMaxStageHard;
        default:
            return nullptr;
    }
}

}  // namespace

HighScoreManager* HighScoreManager::instance(World& world) {
    return world.instances().Get<HighScoreManager>();
}

void HighScoreManager::Awake() {
    world().instances().Set(this);
}

void HighScoreManager::Start() {
    // Must come before SetHighscore, which reads the loaded lists.
    SaveLoad::Load(world());
    SetHighscore();
    const RoundMode mode = ReadRoundMode(world().prefs());
    if (Text* tag = t_GMTag.get()) tag->text = PlaysStoryStages(mode) ? "Stage: " : "Player 2: ";
}

void HighScoreManager::OnDestroy() {
    world().instances().Clear(this);
}

void HighScoreManager::OnApplicationQuit() {
    SaveLoad::Save(world());
}

void HighScoreManager::SAVE() {
    SaveLoad::Save(world());
}

void HighScoreManager::SetHighscore() {
    World& w = world();
    switch (ReadRoundMode(w.prefs())) {
        case RoundMode::Story:
            if (const LevelHighscoreSaveData* record = CurrentRecord(w, "UNKNOWN DIFFICULTY")) {
                if (Text* text = t_highscore.get()) text->text = std::to_string(record->Highscore);
            }
            break;
        case RoundMode::Arena: {
            const auto& endless = SaveLoad::Of(w).savedEndless;
            // Guards the fixed index below when the list has not been filled.
            if (endless.size() < SaveLoad::kLeaderboardLength) {
                w.log().Error("HighScoreManager: the endless list is not loaded");
                break;
            }
            if (Text* text = t_highscore.get()) text->text = std::to_string(endless[9].Highscore);
            break;
        }
        default:
            break;
    }
}

void HighScoreManager::SaveCampaignTimeScore(float sec, int32_t score) {
    World& w = world();
    Prefs& prefs = w.prefs();
    const int32_t d = prefs.GetInt(keys::kDifficulty);
    const int32_t s = prefs.GetInt(keys::kLevelToLoad);
    // A stage out of range ends the call before any record, key or achievement is touched.
    if (s < 0 || s >= kStages) {
        w.log().Error("HighScoreManager: stage " + std::to_string(s) + " is outside 0 to 7");
        return;
    }
    if (LevelHighscoreSaveData* record = CurrentRecord(w, "UNKNOWN DIFFICULTY")) {
        // The time is stored only along with a better score, so minutes and seconds belong to the
        // best run. An equal score keeps the earlier time.
        if (score > record->Highscore) {
            w.log().Info(d == 0 ? "HS Saved: " + std::to_string(score) : std::string("SAVE"));
            record->Highscore = score;
            SaveCampaignTime(sec);
        }
        if (Text* text = t_highscore.get()) text->text = std::to_string(record->Highscore);

        // Stars never go down; a cleared stage has at least one.
        const int32_t q = score / scorePerStar;
        // Whole division by 300: 899 points give 2 and 900 give 3. With 650 points q is 2, which
        // raises a stage from 1 star to 2 but leaves one with 3 alone. A clear below 300 gives 0
        // and still earns the first star in the last branch.
        const int32_t old = record->Stars;
        if (q > 2 && q > old) {
            record->Stars = 3;
            // Advances when the stage already had a star before this run; reaching three stars on
            // the first clear does not count.
            if (old >= 1) AchievementController::Advance(w, "Perfectionist", 1);
        } else if (q >= 2 && q > old) {
            record->Stars = 2;
        } else if (old < 1) {
            record->Stars = 1;
        }
        if (int32_t* furthest = FurthestStage(SaveLoad::Of(w).savedMaxlevel, d)) {
            *furthest = std::max(*furthest, s + 1);
        }
    }

    // Numbers the stages through all chapters from 1: with 8 stages each, difficulty 1 and stage
    // index 2 give 8 + 2 + 1 = 11.
    const int32_t n = d * kStages + s + 1;
    // Replaying an earlier stage gives a smaller number and so does not lower the key.
    if (n >= prefs.GetInt(keys::kNewLevel)) prefs.SetInt(keys::kNewLevel, n);
    SaveLoad::Save(w);

    AchievementController::Advance(w, "First Step", 1);
    // Tested from the highest down, so one clear advances a single chapter achievement: 24
    // advances the first of these and not the other two.
    if (n >= 24) {
        AchievementController::Advance(w, "The End, or is it?", 1);
    } else if (n >= 16) {
        AchievementController::Advance(w, "On my way!", 1);
    } else if (n >= 8) {
        AchievementController::Advance(w, "One down, two to go", 1);
    }
    UpdateAchievementOneGame();
}

void HighScoreManager::SaveCampaignTime(float sec) {
    World& w = world();
    static constexpr const char* kLines[] = {"SAVE Easy", "SAVE Medium", "SAVE Hard"};
    const int32_t d = w.prefs().GetInt(keys::kDifficulty);
    LevelHighscoreSaveData* record = CurrentRecord(w, "UNKNOWN DIFFICULTY (CAMPAIGN TIME)");
    // Must precede the line below: `d` is a valid index into kLines only once a record was found
    // for that difficulty.
    if (!record) return;
    w.log().Info(kLines[d]);
    record->Minutes = WholeNumber(sec / 60.0f);
    // A run of 125 seconds passes about 2.08 to WholeNumber for the minutes and 5 for the seconds.
    // The remainder takes the sign of `sec`, which fabs removes.
    record->Seconds = WholeNumber(std::fabs(std::fmod(sec, 60.0f)));
}

void HighScoreManager::UpdateAchievementOneGame() {
    // One step on each name per cleared stage, so these achievements count the same events.
    for (const char* name : {"Novice", "Apprentice", "Adept", "Expert", "Master"}) {
        AchievementController::Advance(world(), name, 1);
    }
}

}  // namespace calcora
