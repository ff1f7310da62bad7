#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class World;

// On the trigger of each teleporter: the player who walks into it is sent to another
// teleporter of the board. The teleporters of a board lead round in a ring, each to the next in
// the engine's order and the last to the first, so none leads to itself and each is reached.
class Teleporter : public Behaviour {
  public:
    // How far above the destination the player is put.
    static constexpr float kAbove = 0.501f;
    // How long the other triggers stay off after a teleport.
    static constexpr double kRearmSeconds = 3.0;

    // The first teleporter used in the scene; none until then.
    static GameObject* lastLocation(World& world);

    // The teleporter this trigger belongs to (set in the template).
    Ref<GameObject> goTeleporter;
    std::vector<Ref<GameObject>> goAllTeleporter;
    std::vector<Ref<GameObject>> goAllTeleporterTrigger;
    Ref<GameObject> goPlayer;
    bool bInCollider = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void SetTriggerToTrue() { bInCollider = true; }
    void SetTriggerToFalse() { bInCollider = false; }

    // Moves the player to this trigger's destination.
    void Teleport();
    // The teleporter this trigger leads to; nullptr when this trigger is not among the board's.
    GameObject* Destination() const;

  private:
    Routine SetTriggerToActive();
    void SwitchTriggers(bool on, const GameObject* keep);
    bool PlayerInside() const;

    // The player was put down on this teleporter and has not stepped off it yet: its arrival
    // is no walk into the trigger and sends it nowhere.
    bool arrival_ = false;
};

}  // namespace calcora
