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
    // The per-frame callbacks a behaviour does not override are not called again once their
    // default has run (it marks the behaviour): most behaviours have one or two of the three,
    // and the World's loops then keep to its own list. An override does not call these.
    virtual void FixedUpdate() { defaultsRun_ |= kFixedUpdateDefault; }
    virtual void Update() { defaultsRun_ |= kUpdateDefault; }
    virtual void LateUpdate() { defaultsRun_ |= kLateUpdateDefault; }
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
    static constexpr uint8_t kFixedUpdateDefault = 1, kUpdateDefault = 2, kLateUpdateDefault = 4;
    uint8_t defaultsRun_ = 0;
};

}  // namespace calcora
