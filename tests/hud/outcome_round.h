#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "hud/hud_round.h"
#include "progress/level_base.h"

namespace calcora::hud_test {

// Experience of one award at level 1 without power-ups.
inline int32_t AwardAtLevelOne() {
    return 4 * LevelBase::MaxHit(1.0f, 0);
}

// A round of a mode and stage brought to its end by hand: its timer, score and prefs are set as
// the round would leave them.
class OutcomeRound : public ::testing::Test {
  protected:
    void Play(int mode, int stage, const char* scene, RoundParts parts = {}) {
        round = std::make_unique<HudRound>(parts);
        Prefs& prefs = round->world.prefs();
        prefs.SetInt(keys::kMode, mode);
        prefs.SetInt(keys::kDifficulty, 0);
        prefs.SetInt(keys::kLevelToLoad, stage);
        round->Load(scene);
        if (TaskController* tasks = TaskController::Instance(round->world)) {
            tasks->dt1.SetTask(mode == 1 ? "Complete 2 Story Mode Stages"
                                         : "Complete 2 Time Attack Runs");
            tasks->dt2.SetTask("Play 2 Bluetooth Matches");
        }
    }
    // A stopped round timer of `full` seconds that ran for `duration` seconds.
    void TimerRan(float full, float duration) const {
        TimerScript& timer = round->timer();
        timer.SetTimer(full / 60.0f);
        timer.fStartTime = 10.0f;
        timer.fStopTime = 10.0f + duration;
        timer.fLevelStartTime = 0.0f;
    }
    Prefs& prefs() const { return round->world.prefs(); }
    float Experience() const { return prefs().GetFloat(keys::kExperience); }
    float TaskCount(const char* task) const { return prefs().GetFloat(task); }

    std::unique_ptr<HudRound> round;
};

}  // namespace calcora::hud_test
