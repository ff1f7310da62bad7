#include "hud/round_settlement.h"

#include <cmath>

#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/high_score_manager.h"
#include "progress/learning/answer_log.h"
#include "progress/learning/practice_round.h"
#include "progress/level_controller.h"
#include "progress/reward_controller.h"
#include "progress/task_controller.h"

namespace calcora {

namespace {

constexpr int32_t kPointsPerExp = 100;
// A time-attack run worth the "Beat the Clock" achievement.
constexpr int32_t kBeatTheClockScore = 2000;

constexpr const char* kRankAchievements[] = {"Novice", "Apprentice", "Adept", "Expert", "Master"};

// Gives the experience of `times` answers (logged and skipped with no level controller).
void GiveExp(World& world, int32_t times) {
    LevelController* levels = LevelController::Instance(world);
    if (!levels) {
        LogSkippedStep(world, "LevelController", "giving experience");
        return;
    }
    for (int32_t i = 0; i < times; ++i) levels->lb.GiveExp();
}

// The pop-up shows the whole round's experience, earned by its answers and just now; the count
// starts again for the next round.
std::string TakeExpMessage(Prefs& prefs, bool earned) {
    const std::string message =
        earned ? "+" + std::to_string(prefs.GetInt(keys::kExpDuring)) + " Exp" : "+0 Exp";
    prefs.SetInt(keys::kExpDuring, 0);
    return message;
}

}  // namespace

std::string RoundSettlement::TimeText(float durationSeconds) {
    const auto minutes = static_cast<int64_t>(durationSeconds / 60.0f);
    const auto seconds = static_cast<int64_t>(std::fabs(std::fmod(durationSeconds, 60.0f)));
    return "TIME: " + std::to_string(minutes) + " MINS " + std::to_string(seconds) + " SECS ";
}

int32_t RoundSettlement::TimeBonus(float percentageLeft, int32_t score) {
    return static_cast<int32_t>(percentageLeft * static_cast<float>(score));
}

int32_t RoundSettlement::ArenaCoins(int32_t own, int32_t other, bool match) {
    const auto mine = static_cast<float>(own);
    const auto theirs = static_cast<float>(other);
    float coins = mine / 7.5f * 1.45f;  // alone, or a tie
    if (match && own > other) coins = (0.9f * theirs + mine) / 7.5f;
    if (match && own < other) coins = mine / 7.5f;
    return static_cast<int32_t>(coins);
}

bool RoundSettlement::Claim(World& world, const char* screen) {
    // A round ends once: the exit reached after the time ran out, or a last answer after the
    // exit, must not pay out or save a second time.
    if (settled_) {
        world.log().Info(std::string("HUDButtonScript: the round is already over, skipped the ") +
                         screen);
        return false;
    }
    settled_ = true;
    // Whatever the screen settles this frame is committed with the save files as one step.
    world.SaveProgress();
    AnswerLog::Commit(world);
    return true;
}

std::optional<StageClearResult> RoundSettlement::StageClear(World& world) {
    if (!Claim(world, "stage clear screen")) return std::nullopt;
    TimerScript* timer = TimerScript::instance(world);
    PointSystem* points = PointSystem::instance(world);
    if (!timer || !points) {
        world.log().Error(
            "HUDButtonScript: the stage clear needs the TimerScript and the PointSystem");
        return std::nullopt;
    }
    StageClearResult result;
    const float duration = timer->GetDuration();
    result.timeLine = TimeText(duration);
    points->AddScore(TimeBonus(timer->PercentageDifference(), points->GetScore()));
    const int32_t score = points->GetScore();
    // A clear is shown with the points of the answer that ended it (the answer check adds them
    // right after the screen has settled).
    result.scoreLine = "SCORE: " + std::to_string(score + kAnswerPoints);
    // Practice gives its experience but no stars, high score or stage, and is no stage cleared.
    const bool practice = PracticeRound::Active(world).has_value();
    if (practice) {
        world.log().Info("Practice round: the stage's record is left as it was");
    } else if (HighScoreManager* records = HighScoreManager::instance(world)) {
        records->SaveCampaignTimeScore(duration, score + kAnswerPoints);
    } else {
        LogSkippedStep(world, "HighScoreManager", "saving the stage");
    }
    if (!practice) TaskController::CountAction(world, TaskKind::StoryStages);
    if (score > 0) GiveExp(world, score / kPointsPerExp);
    result.expMessage = TakeExpMessage(world.prefs(), score > 0);
    return result;
}

std::optional<StageFailedResult> RoundSettlement::StageFailed(World& world) {
    if (!Claim(world, "stage failed screen")) return std::nullopt;
    TimerScript* timer = TimerScript::instance(world);
    PointSystem* points = PointSystem::instance(world);
    if (!timer || !points) {
        world.log().Error(
            "HUDButtonScript: the stage failed needs the TimerScript and the PointSystem");
        return std::nullopt;
    }
    StageFailedResult result;
    result.timeLine = TimeText(timer->GetDuration());
    points->AddScore(TimeBonus(timer->PercentageDifference(), points->GetScore()));
    result.scoreLine = "SCORE: " + std::to_string(points->GetScore());
    result.stage = world.prefs().GetInt(keys::kLevelToLoad);
    return result;
}

std::optional<RunEndResult> RoundSettlement::RunEnd(World& world) {
    if (!Claim(world, "end screen")) return std::nullopt;
    Prefs& prefs = world.prefs();
    PointSystem* points = PointSystem::instance(world);
    if (!points) {
        world.log().Error("HUDButtonScript: the end screen needs the PointSystem");
        return std::nullopt;
    }
    const int32_t own = points->GetScore();
    const int32_t other = prefs.GetInt(keys::kScore);

    for (const char* rank : kRankAchievements) AchievementController::Advance(world, rank, 1);

    RunEndResult result;
    // A match is only ever played in the arena scene: a "Score" left over from an earlier match
    // must not turn a time-attack run into one.
    result.paidCoins = world.scenes().GetActiveScene().name == kArenaScene.name;
    if (!result.paidCoins) {
        TaskController::CountAction(world, TaskKind::TimeAttackRuns);
        // The run is over: a retry is a new run, with the full time and nothing carried.
        prefs.SetString(keys::kNextLevel, "false");
        prefs.DeleteKey(keys::kCarryOverTime);
        const int32_t runScore = prefs.GetInt(keys::k3Score);
        if (runScore >= kBeatTheClockScore) {
            AchievementController::Advance(world, "Beat the Clock", 1);
        }
        if (runScore >= kPointsPerExp) GiveExp(world, runScore / kPointsPerExp);
        result.rewardMessage = TakeExpMessage(prefs, runScore > 0);
    } else {
        const bool match = other > 0;
        if (match) {
            TaskController::CountAction(world, TaskKind::BluetoothMatches);
            if (own > other) AchievementController::Advance(world, "Arena Champion", 1);
            result.player2Line = "Player 2: " + std::to_string(other);
        }
        const int32_t coins = ArenaCoins(own, other, match);
        result.rewardMessage = "+" + std::to_string(coins) + " Calculators";
        RewardController::AddCoins(world, coins);
    }

    result.roundScore = result.paidCoins ? own : prefs.GetInt(keys::k3Score);
    if (ReadRoundMode(prefs) == RoundMode::Arena) {
        result.player1Line = "Player 1: " + std::to_string(own);
    } else {
        if (prefs.GetInt(keys::kHighscore) < prefs.GetInt(keys::k3Score)) {
            prefs.SetInt(keys::kHighscore, prefs.GetInt(keys::k3Score));
        }
        result.player1Line = "Highscore: " + std::to_string(prefs.GetInt(keys::kHighscore));
        result.player2Line = "New Score: " + std::to_string(prefs.GetInt(keys::k3Score));
    }
    return result;
}

}  // namespace calcora
