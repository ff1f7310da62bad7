#pragma once

#include "platform/behaviour.h"
#include "progress/level_base.h"

namespace calcora {

class World;

// Owns the player's LevelBase for the whole run: the first controller made stays across scene
// loads, and a later one removes its own object.
class LevelController : public Behaviour {
  public:
    // The live controller of the World, or nothing.
    static LevelController* Instance(World& world);

    LevelBase lb;

    void Awake() override;
    // A first run has no level yet: level 1, next level at 83.
    void Start() override;
    // Developer keys: I logs the level values, L gives the experience of one answer.
    void Update() override;
    void OnDestroy() override;
};

}  // namespace calcora
