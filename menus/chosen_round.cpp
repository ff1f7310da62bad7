#include "menus/chosen_round.h"

#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

namespace calcora {

std::string_view ChosenRoundScene(const Prefs& prefs) {
    return ReadRoundMode(prefs) == RoundMode::Arena ? kArenaScene.name : kGameScene.name;
}

void StartChosenRound(World& world) {
    world.scenes().LoadScene(ChosenRoundScene(world.prefs()));
}

}  // namespace calcora
