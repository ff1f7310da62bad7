/*
 * Ends a stage according to the stored mode. A story stage stops the clock, shows the clear screen
 * and saves. A time-attack stage passes its results through the preference store to the scene
 * loaded next, so those keys are written before the load is asked for.
 */
#include "flow/stage_end.h"

#include "flow/game_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "progress/save_load.h"

namespace calcora {

namespace {

// A run's next stage is drawn from the first seven; the eighth is kept for the story.
constexpr int kTimeAttackStages = 7;

void EndStoryStage(World& world) {
    if (TimerScript* timer = TimerScript::instance(world)) timer->StopTimer();
    if (HUDButtonScript* hud = RoundHud(world, "stage clear screen")) hud->StageClear();
    SaveLoad::Save(world);
}

void EndTimeAttackStage(World& world) {
    Prefs& prefs = world.prefs();
    TimerScript* timer = TimerScript::instance(world);
    if (timer) {
        // Read before StopTimer, which sets the time left to 0. The value is in minutes: 90
        // seconds left are stored as 1.5.
        prefs.SetFloat(keys::kCarryOverTime, timer->GetTime());
        timer->StopTimer();
    } else {
        LogSkippedStep(world, "TimerScript", "carrying the time over");
    }
    prefs.SetString(keys::kNextLevel, "true");
    const PointSystem* score = PointSystem::instance(world);
    // Without a point system 0 is written, replacing the score carried from the stage before.
    prefs.SetInt(keys::kCarryOverScore, score ? score->GetScore() : 0);
    prefs.SetInt(keys::kLevelToLoad, world.random().Range(0, kTimeAttackStages));
    if (GameManager* game = GameManager::instance(world)) {
        if (GameObject* loading = game->goLoading.get()) loading->SetActive(true);
    }
    if (AudioScript* audio = AudioScript::instance(world)) {
        audio->loadNewScene();
    } else {
        LogSkippedStep(world, "AudioScript", "loading GameScene");
    }
}

}  // namespace

void EndStage(World& world) {
    switch (ReadRoundMode(world.prefs())) {
        case RoundMode::Story:
            EndStoryStage(world);
            break;
        case RoundMode::TimeAttack:
            EndTimeAttackStage(world);
            break;
        // The arena and numbers that name no mode change nothing here.
        default:
            break;
    }
}

}  // namespace calcora
