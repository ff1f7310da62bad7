/*
 * Registers all scenes and the content they share in one call, to be made before a scene is
 * loaded.
 */
#include "scenes/scene_registry.h"

#include <string>

#include "flow/scene_names.h"
#include "platform/world.h"
#include "scenes/board_content.h"
#include "scenes/game_scene.h"
#include "scenes/hub_scene.h"
#include "scenes/load_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/player_content.h"
#include "scenes/round_meshes.h"
#include "scenes/versus_player_content.h"

namespace calcora {

void RegisterAllScenes(World& world) {
    SceneManager& scenes = world.scenes();
    scenes.Register(std::string(kEmptyScene.name), kEmptyScene.buildIndex, [](World&) {});
    // The shared meshes, templates and materials go in ahead of the scenes that refer to them by
    // name.
    RegisterRoundMeshes(world.resources());
    RegisterBoardContent(world);
    RegisterPlayerContent(world);
    RegisterVersusPlayer(world);
    RegisterGameScenes(world);
    RegisterHubScene(world);
    RegisterLoadScene(world);
    RegisterMenuScene(world);
}

}  // namespace calcora
