#pragma once

#include "platform/behaviour.h"

namespace calcora {

class GameObject;
struct ComponentType;

// What every power-up shares: it sits on the player's object, applies its effect when its
// button is pressed, may keep that effect for a while and then remove it, and is blocked for a
// cool-down after each use. The timers count in game time, so a paused game holds them.
class PowerupBase : public Behaviour {
  public:
    // Seconds of cool-down and of effect still to run.
    float coolDownTimer = 0.0f;
    float effectTimer = 0.0f;

    // The object's own class, whichever power-up it is.
    const ComponentType* type() const;
    // The button class; a power-up without a button of its own answers with its own class.
    virtual const ComponentType* typeUI() const;
    virtual float coolDown() const { return 0.0f; }
    virtual float effectDuration() const { return 0.0f; }
    virtual void ApplyEffect();
    virtual void RemoveEffect();

    // Pairs a power-up with its button at run time: a new component of this power-up's class
    // on the player, one of its button class on the button.
    void Attach(GameObject& thisPlayer, GameObject& thisButton) const;

    // The countdown. The cool-down only runs once the effect is over, so from one use to the
    // next the player waits the effect time plus the cool-down.
    void Update() override;

  protected:
    // The class named after this power-up with "UI" appended, found at run time.
    const ComponentType* ButtonTypeByName() const;
};

}  // namespace calcora
