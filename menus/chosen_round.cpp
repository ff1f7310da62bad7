#include "menus/chosen_round.h"

#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "menus/new_loader.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

namespace calcora {

std::string_view ChosenRoundScene(const Prefs& prefs) {
    return ReadRoundMode(prefs) == RoundMode::Arena ? kArenaScene.name : kGameScene.name;
}

void StartChosenRound(World& world) {
    // The hub's loader shows the loading screen; a scene built without one still starts.
    if (NewLoader* loader = NewLoader::instance(world)) {
        loader->LoadLegacy1();
    } else {
        world.scenes().LoadScene(ChosenRoundScene(world.prefs()));
    }
}

}  // namespace calcora
