/*
 * Fills the preference store for a coming round and names the scene to load; the caller does the
 * loading.
 */
#include "flow/round_start.h"

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/prefs.h"

namespace calcora {

void ForgetRun(Prefs& prefs) {
    prefs.DeleteKey(keys::kCarryOverTime);
    prefs.SetString(keys::kNextLevel, "false");
    prefs.SetInt(keys::k3Score, 0);
}

std::string_view WriteRoundStart(Prefs& prefs, RoundMode mode, int difficulty, int stageIndex) {
    WriteRoundMode(prefs, mode);
    prefs.SetInt(keys::kDifficulty, difficulty);
    prefs.SetInt(keys::kLevelToLoad, stageIndex);
    // Story and arena starts leave the keys of an unfinished run as they are.
    if (mode == RoundMode::TimeAttack) ForgetRun(prefs);
    return mode == RoundMode::Arena ? kArenaScene.name : kGameScene.name;
}

}  // namespace calcora
