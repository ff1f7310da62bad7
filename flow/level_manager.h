#pragma once

#include "flow/e_facing_direction.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class World;

// Turns the chosen stage into a question count, a timer and a board.
class LevelManager : public Behaviour {
  public:
    static LevelManager* instance(World& world);

    // Writes the stage's question count ("NUMOFQUESTION") before anything reads it at scene
    // start.
    void Awake() override;

    // A story or time-attack stage 0 to 7; for any other number only the time-attack timer is
    // set and no board is built.
    void LoadGameLevel(int LevelIndex);
    void LoadEndless();

    void SetCave(float x, float y, eFacingDirection _dir);
    void CaveGlow();
    void CaveTriggerActive();

    int Level = 0;
    // The exit cave of the stage (set in the scene): child 0 its glow, child 1 its exit trigger.
    Ref<GameObject> CaveObj;

  private:
    void SwitchOnCaveChild(int index);
};

}  // namespace calcora
