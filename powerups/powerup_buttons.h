#pragma once

#include "platform/game_object.h"
#include "powerups/effects/add_time.h"
#include "powerups/effects/bonus_reward.h"
#include "powerups/effects/instant_answer.h"
#include "powerups/effects/jump_over_gap.h"
#include "powerups/effects/no_slow_down.h"
#include "powerups/effects/remove_half.h"
#include "powerups/effects/skip_question.h"
#include "powerups/effects/snipe_answer.h"
#include "powerups/effects/spawn_cube.h"
#include "powerups/effects/speed.h"
#include "powerups/effects/teleport.h"
#include "powerups/effects/three_possible_answers.h"
#include "powerups/powerup_button.h"

namespace calcora {

// What a button's fill shows while its power-up's effect runs.
enum class EffectFill {
    TimeLeft,    // the share of the effect's time still to run
    LeftAsItWas  // full, as the ready state left it
};

// The button of one power-up class. The buttons differ only in the power-up they work on, yet
// each must be a class of its own: a power-up finds its button's class by name at run time.
template <class Effect, EffectFill kFill = EffectFill::TimeLeft>
class PowerupButtonFor final : public PowerupButton {
  protected:
    PowerupBase* PowerupOn(const GameObject& player) const override {
        return player.GetComponent<Effect>();
    }
    bool FillsDuringEffect() const override { return kFill == EffectFill::TimeLeft; }
};

// The names the buttons go by: the power-up's class name with "UI" appended.
using AddTimeUI = PowerupButtonFor<AddTime>;
using BonusRewardUI = PowerupButtonFor<BonusReward>;
using InstantAnswerUI = PowerupButtonFor<InstantAnswer>;
using JumpOverGapUI = PowerupButtonFor<JumpOverGap>;
using NoSlowDownUI = PowerupButtonFor<NoSlowDown>;
using RemoveHalfUI = PowerupButtonFor<RemoveHalf, EffectFill::LeftAsItWas>;
using SkipQuestionUI = PowerupButtonFor<SkipQuestion>;
using SnipeAnswerUI = PowerupButtonFor<SnipeAnswer>;
using SpawnCubeUI = PowerupButtonFor<SpawnCube>;
using SpeedUI = PowerupButtonFor<Speed>;
using TeleportUI = PowerupButtonFor<Teleport>;
using ThreePossibleAnswersUI = PowerupButtonFor<ThreePossibleAnswers>;

}  // namespace calcora
