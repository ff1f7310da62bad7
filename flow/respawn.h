#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"

namespace calcora {

// The volume under the board: a player who falls into it is put back on the board, at a cost.
class Respawn : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;

    // The last respawn point.
    glm::vec3 RespawnPos{0.0f};
};

}  // namespace calcora
