#pragma once

namespace calcora {

class GameObject;

// A cube one can stand on: tagged "Ground", or "GroundMoving" for a cube that travels.
bool IsGround(const GameObject& object);
bool IsMovingGround(const GameObject& object);

}  // namespace calcora
