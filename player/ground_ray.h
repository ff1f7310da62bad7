#pragma once

#include <optional>

#include "platform/physics.h"

namespace calcora {

class GameObject;

// A ray cast that, like a physics engine's, does not see the colliders its origin lies inside:
// a ray from the middle of the player or of the cube it stands on finds what lies beyond.
std::optional<RaycastHit> CastFromInside(const Physics& physics, const Ray& ray, float maxDistance);

// A cube one can stand on: tagged "Ground", or "GroundMoving" for a cube that travels.
bool IsGround(const GameObject& object);
bool IsMovingGround(const GameObject& object);

}  // namespace calcora
