/*
 * Builds the registry that ties class names to the power-ups and their buttons, and uses it to
 * find a power-up on an object by name. PowerupBase relies on the same registry to learn its own
 * class and create its button, so a new power-up needs both of its entries here.
 */
#include "powerups/powerup_types.h"

#include "platform/component_registry.h"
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
#include "powerups/powerup_buttons.h"

namespace calcora {

const ComponentRegistry& PowerupTypes() {
    // A static local is initialised once, even when several threads make the first call, and the
    // reference returned stays valid afterwards.
    static const ComponentRegistry types = [] {
        ComponentRegistry registry;
        // The names are part of the lookup: PowerupBase::ButtonTypeByName appends "UI" to the
        // first name of a pair, so "AddTime" has to be matched by exactly "AddTimeUI".
        registry.Register<AddTime>("AddTime");
        registry.Register<AddTimeUI>("AddTimeUI");
        registry.Register<BonusReward>("BonusReward");
        registry.Register<BonusRewardUI>("BonusRewardUI");
        registry.Register<InstantAnswer>("InstantAnswer");
        registry.Register<InstantAnswerUI>("InstantAnswerUI");
        registry.Register<JumpOverGap>("JumpOverGap");
        registry.Register<JumpOverGapUI>("JumpOverGapUI");
        registry.Register<NoSlowDown>("NoSlowDown");
        registry.Register<NoSlowDownUI>("NoSlowDownUI");
        registry.Register<RemoveHalf>("RemoveHalf");
        registry.Register<RemoveHalfUI>("RemoveHalfUI");
        registry.Register<SkipQuestion>("SkipQuestion");
        registry.Register<SkipQuestionUI>("SkipQuestionUI");
        registry.Register<SnipeAnswer>("SnipeAnswer");
        registry.Register<SnipeAnswerUI>("SnipeAnswerUI");
        registry.Register<SpawnCube>("SpawnCube");
        registry.Register<SpawnCubeUI>("SpawnCubeUI");
        registry.Register<Speed>("Speed");
        registry.Register<SpeedUI>("SpeedUI");
        registry.Register<Teleport>("Teleport");
        registry.Register<TeleportUI>("TeleportUI");
        registry.Register<ThreePossibleAnswers>("ThreePossibleAnswers");
        registry.Register<ThreePossibleAnswersUI>("ThreePossibleAnswersUI");
        return registry;
    }();
    return types;
}

// Compares the registered name of each power-up on the object and returns the first match. A
// button name such as "SpeedUI" finds nothing, since buttons do not derive from PowerupBase.
PowerupBase* FindPowerup(const GameObject& object, std::string_view name) {
    for (PowerupBase* powerup : object.GetComponents<PowerupBase>()) {
        const ComponentType* type = powerup->type();
        // A class that is not registered has no type and is passed over.
        if (type && type->name == name) return powerup;
    }
    return nullptr;
}

}  // namespace calcora
