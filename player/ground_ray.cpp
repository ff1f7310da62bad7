/*
 * Tells ground by tag alone; moving ground counts as ground, not the reverse.
 */
#include "player/ground_ray.h"

#include "platform/game_object.h"

namespace calcora {

bool IsGround(const GameObject& object) {
    return object.CompareTag("Ground") || IsMovingGround(object);
}

bool IsMovingGround(const GameObject& object) {
    return object.CompareTag("GroundMoving");
}

}  // namespace calcora
