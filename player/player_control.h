#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace calcora {

class Animator;
class AudioScript;
struct Material;
class CubeNode;
class GameObject;
class World;

// Moves the player's character over the board and carries the cubes it picks up. A tap sets a
// target; the route from the path finder is walked a cell at a time. Lives on the object
// tagged "Player", by which everyone else finds it.
class PlayerControl : public Behaviour {
  public:
    static constexpr float kWalkSpeed = 2.5f;
    // Height of a tapped cube's target: just above its top face.
    static constexpr float kTapHeight = 1.095f;

    // The control on the active object tagged "Player", if any.
    static PlayerControl* OnPlayer(World& world);

    Ref<Animator> anim;
    Ref<GameObject> goPointer;
    float fSpeed = kWalkSpeed;
    glm::vec3 vNextPositiontoMove{0.0f, 1.0f, 0.0f};
    // The last tapped position; written before SetPosition is called.
    glm::vec3 vTempPos{0.0f};
    Ref<GameObject> goPickUpBlock;
    Ref<GameObject> goPickUpBlock2;
    Ref<GameObject> goPickUpSymbolBlock;
    // The cube of the last arrival, and the one under the player while it walks.
    Ref<GameObject> goCurrentBlock;
    Ref<GameObject> goStandingBlock;
    // True in a frame in which the player took a step along a route.
    bool bIsMoving = false;
    glm::vec3 vNextPos{0.0f};
    // The route cell last reached: where the player goes back to from an edge.
    glm::vec3 vPrevPos{0.0f};
    bool bMoveBack = false;
    bool bReached = false;
    bool centered = true;
    Ref<GameObject> goFemalePlayer;
    Ref<GameObject> goMalePlayer;
    Ref<calcora::AudioScript> AudioScript;
    // Power-up flags: what a tap does instead of walking, and immunity to the slow-down.
    bool noSlowDown = false;
    bool teleport = false;
    bool snipeAnswer = false;

    void Start() override;
    void Update() override;

    // Acts on the tap whose position is in vTempPos.
    void SetPosition();
    void resetAstar();
    // Single answer: carry the cube of the last arrival, putting back what was carried.
    bool PickUp();
    void Drop();
    // The snipe power-up's pick-up of the cube under the player, then back to orgPos.
    bool PickUpInstant(const glm::vec3& orgPos);
    // Arena: up to two numbers and one operator.
    bool MultiplePickUp();
    void MultipleDrop();
    // Puts the player on the cell at (x, z).
    void Respawn(float x, float z);
    // Half speed for 3 seconds, unless noSlowDown is set.
    void SlowDownPlayer();

  private:
    void Moveto();
    glm::vec3 Move();
    void Dress();
    // One step of the frame along the direction from `from` to `goal`.
    void Step(const glm::vec3& from, const glm::vec3& goal);
    std::optional<RaycastHit> CastDown() const;
    void Ride(GameObject* block);
    void ShowMarker(bool shown);
    void PlaySound(void (calcora::AudioScript::*sound)());
    void PutBack(Ref<GameObject>& carried);
    Routine SnipeAnswer(glm::vec3 orgPos);
    Routine SlowDown();
    // The marker on a tapped cube that no route reaches throbs red for a moment, then goes.
    Routine UnreachablePulse();

    // Counts the taps, so that a pulse still running gives way to the next tap's marker.
    int taps_ = 0;
    bool pulsing_ = false;
    std::shared_ptr<Material> noPathRing_;
};

}  // namespace calcora
