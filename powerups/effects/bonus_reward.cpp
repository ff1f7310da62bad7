/*
 * Sets a flag on the answer manager when the effect is applied and clears it on removal, looking
 * the manager up afresh through the AnswerPanel object both times.
 */
#include "powerups/effects/bonus_reward.h"

#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"
#include "questions/answer_manager.h"

namespace calcora {

namespace {

// The answer manager, found the way the scene names it.
AnswerManager* OnAnswerPanel(World& world) {
    GameObject* panel = world.Find("AnswerPanel");
    // A missing panel is treated like a missing manager, and the callers then leave the flag
    // alone.
    return PartOrSkip(world, panel ? panel->GetComponent<AnswerManager>() : nullptr,
                      "AnswerManager", "the bonus reward flag");
}

}  // namespace

void BonusReward::ApplyEffect() {
    World& w = world();
    if (AnswerManager* answers = OnAnswerPanel(w)) answers->BonusReward = true;
    PlayPowerupSound(w, &AudioScript::BonusRewardSound);
}

void BonusReward::RemoveEffect() {
    if (AnswerManager* answers = OnAnswerPanel(world())) answers->BonusReward = false;
}

}  // namespace calcora
