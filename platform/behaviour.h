#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/component.h"
#include "platform/pointer_event.h"
#include "platform/routine.h"

namespace calcora {

class Collider;

using RoutineId = uint64_t;

// A component with callbacks. Per frame the World calls, in this order: input events (pointer
// callbacks), fixed steps (FixedUpdate, trigger callbacks), Update, LateUpdate. Awake runs when the
// object is first active; Start once before the first Update, after every Awake of the objects
// built with it. OnDestroy runs once, for a behaviour that was awoken.
class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnApplicationQuit() {}

    // True for behaviours that take pointer events: a press goes to the nearest object, from the
    // one hit up through its parents, that has such a behaviour.
    virtual bool HandlesPointer() const { return false; }

    // Runs the routine at once up to its first wait. It ends with this behaviour's object being
    // deactivated or destroyed. Refused (logged, id 0) while the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    // Awoken but neither shown nor turned on when its Start came up: off the World's start list
    // until it is, so the list holds only behaviours that may start.
    bool startParked_ = false;
    uint64_t awakeOrder_ = 0;
    size_t worldIndex_ = 0;  // its slot in the World's list of behaviours
};

}  // namespace calcora
