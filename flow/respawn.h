#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"

namespace calcora {

class World;

// What a fall off the board costs: 10 points (the score may go below 0), and a shake of the
// device when vibration is on. Paid where the fallen player is put back.
void PayForFall(World& world);

// The volume under the board: a player who falls into it is put back on the board, at a cost.
class Respawn : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;

    // The last respawn point.
    glm::vec3 RespawnPos{0.0f};
};

}  // namespace calcora
