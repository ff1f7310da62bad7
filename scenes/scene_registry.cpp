#include "scenes/scene_registry.h"

#include "platform/world.h"
#include "scenes/board_content.h"
#include "scenes/game_scene.h"
#include "scenes/player_content.h"
#include "scenes/round_meshes.h"

namespace calcora {

void RegisterAllScenes(World& world) {
    SceneManager& scenes = world.scenes();
    // A scene with nothing in it: the runner's default until a menu scene exists, and a clean
    // stage for tools and tests.
    scenes.Register("Empty", 5, [](World&) {});
    RegisterRoundMeshes(world.resources());
    RegisterBoardContent(world);
    RegisterPlayerContent(world);
    RegisterGameScenes(world);
}

}  // namespace calcora
