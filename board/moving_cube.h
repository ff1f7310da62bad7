#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/behaviour.h"

namespace calcora {

// Moves a cube back and forth along its path like a floating platform, pausing 3 seconds at
// both ends, and keeps the path-finding grid in step with where the cube stands. On every
// cube; switched on by the grid builder for moving cells.
class MovingCube : public Behaviour {
  public:
    static constexpr double kPauseSeconds = 3.0;

    bool IsStartMoving = false;
    std::vector<glm::vec3> vPositionToMove;
    // Distance moved per frame.
    float fSpeed = 0.05f;
    bool IsMovingForward = true;
    int nCurrentIndex = 0;
    // Pausing at an end.
    bool HasReached = false;

    // Takes the path and starts moving.
    void SetPoints(std::vector<glm::vec3> vec);

    void Update() override;

  private:
    void UnderWay();
    void Pause();
    // The walkable flag of the grid cell under a point of the path.
    void SetCellWalkable(const glm::vec3& point, bool walkable);
    Routine Wait();
};

}  // namespace calcora
