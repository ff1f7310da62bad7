/*
 * Picks the player's SpawnCube component as the effect behind this button.
 */
#include "powerups/spawn_cube_ui.h"

#include "platform/game_object.h"
#include "powerups/effects/spawn_cube.h"

namespace calcora {

PowerupBase* SpawnCubeUI::PowerupOn(const GameObject& player) const {
    return player.GetComponent<SpawnCube>();
}

}  // namespace calcora
