/*
 * Eases another device's player toward its synchronized position and rotation, in the arena scene
 * only.
 */
#include "player/versus/copy_placement.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "flow/scene_names.h"
#include "platform/world.h"
#include "player/versus/player.h"

namespace calcora {

void CopyPlacement::Update() {
    const Player* player = GetComponent<Player>();
    if (!player || player->hasAuthority()) return;
    if (world().scenes().GetActiveScene().name != kArenaScene.name) return;
    // At 60 frames a second this is 12 / 60 = 0.2 of the remaining way; the cap stops long frames
    // from overshooting.
    const float share = std::min(1.0f, kCatchUpPerSecond * world().time().deltaTime);
    calcora::Transform& placed = transform();
    placed.SetPosition(glm::mix(placed.position(), player->Transform, share));
    placed.SetRotation(glm::slerp(placed.rotation(), player->Rotation, share));
}

}  // namespace calcora
