/*
 * Turns the stored mode and stage into a question count, a timer and a board. Awake writes the
 * count to the prefs; GameManager later calls LoadGameLevel or LoadEndless, which set the timer
 * and then build the grid, with the answers dealt last for a numbered stage. When one of these
 * partners is absent, its step is logged as skipped and the others still run. The cave methods
 * place the exit and switch on its children.
 */
#include "flow/level_manager.h"

#include "board/grid_manager.h"
#include "flow/gentle_options.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/stage_table.h"
#include "flow/timer_script.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "questions/answer_manager.h"

namespace calcora {

LevelManager* LevelManager::instance(World& world) {
    return world.instances().Get<LevelManager>();
}

void LevelManager::Awake() {
    World& w = world();
    w.instances().Set<LevelManager>(this);
    Prefs& prefs = w.prefs();
    Level = prefs.GetInt(keys::kLevelToLoad);
    const RoundMode mode = ReadRoundMode(prefs);
    if (PlaysStoryStages(mode)) {
        // An out-of-range stage leaves whatever count the key already holds.
        if (auto row = StoryStageRow(Level)) prefs.SetInt(keys::kNumOfQuestion, row->questions);
    } else if (mode == RoundMode::Arena) {
        prefs.SetInt(keys::kNumOfQuestion, kArenaStage.questions);
    }
}

void LevelManager::LoadGameLevel(int LevelIndex) {
    World& w = world();
    Prefs& prefs = w.prefs();
    TimerScript* timer = TimerScript::instance(w);
    if (!timer) LogSkippedStep(w, "TimerScript", "setting the stage timer");

    if (auto row = StoryStageRow(LevelIndex)) {
        prefs.SetInt(keys::kFirstQuestion, 1);
        if (timer) {
            // Each step of difficulty takes one minute off, before the relaxed timer doubles what
            // is left: a row of 5 minutes at difficulty 2 gives 3, or 6 when relaxed in story
            // mode.
            const float minutes =
                row->minutes - static_cast<float>(prefs.GetInt(keys::kDifficulty));
            timer->SetTimer(StoryStageMinutes(prefs, minutes));
        }
        if (GridManager* grid = GridManager::instance(w)) {
            grid->InstantiateGrid(row->layout);
        } else {
            LogSkippedStep(w, "GridManager", "building the board");
        }
        if (AnswerManager* answers = AnswerManager::instance(w)) {
            answers->ReSpawn();
        } else {
            LogSkippedStep(w, "AnswerManager", "dealing the numbers");
        }
    }

    // Comes after the row's timer so that it replaces it: in time attack a stored carry-over time
    // is used, and kTimeAttackStartMinutes when the key is not there.
    if (ReadRoundMode(prefs) == RoundMode::TimeAttack && timer) {
        timer->SetTimer(prefs.HasKey(keys::kCarryOverTime) ? prefs.GetFloat(keys::kCarryOverTime)
                                                           : kTimeAttackStartMinutes);
    }
}

// Takes its timer and layout from kArenaStage, so the stored stage plays no part, and unlike
// LoadGameLevel it does not call ReSpawn on the answers.
void LevelManager::LoadEndless() {
    World& w = world();
    if (TimerScript* timer = TimerScript::instance(w)) {
        timer->SetTimer(kArenaStage.minutes);
    } else {
        LogSkippedStep(w, "TimerScript", "setting the arena timer");
    }
    if (GridManager* grid = GridManager::instance(w)) {
        grid->InstantiateGrid(kArenaStage.layout);
    } else {
        LogSkippedStep(w, "GridManager", "building the board");
    }
}

void LevelManager::SetCave(float x, float y, eFacingDirection _dir) {
    GameObject* cave = CaveObj.get();
    if (!cave) return;
    // The second coordinate goes to the z axis, since y is the height and stays at 0.52.
    cave->transform().SetPosition({x, 0.52f, y});
    cave->transform().SetEulerAngles({0.0f, FacingYaw(_dir), 0.0f});
}

void LevelManager::SwitchOnCaveChild(int index) {
    GameObject* cave = CaveObj.get();
    // An index equal to the child count is already out of range: with a single child, index 1 logs
    // the error and switches nothing on.
    if (!cave || static_cast<int>(cave->children().size()) <= index) {
        world().log().Error("LevelManager: the exit cave has no child " + std::to_string(index));
        return;
    }
    cave->children()[static_cast<size_t>(index)]->SetActive(true);
}

void LevelManager::CaveGlow() {
    SwitchOnCaveChild(0);
}

void LevelManager::CaveTriggerActive() {
    SwitchOnCaveChild(1);
}

}  // namespace calcora
