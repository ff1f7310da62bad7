/*
 * Finds a power-up's own class and its button class in the registry, so Attach can create both
 * without knowing the concrete type, and counts the timers down.
 */
#include "powerups/powerup_base.h"

#include <string>
#include <typeinfo>

#include "platform/component_registry.h"
#include "platform/world.h"
#include "powerups/powerup_types.h"

namespace calcora {

// typeid on the object gives its most derived class, so subclasses need no override.
const ComponentType* PowerupBase::type() const {
    return PowerupTypes().FindByType(typeid(*this));
}

const ComponentType* PowerupBase::typeUI() const {
    return type();
}

const ComponentType* PowerupBase::ButtonTypeByName() const {
    const ComponentType* own = type();
    if (!own) return nullptr;
    return PowerupTypes().Find(own->name + "UI");
}

void PowerupBase::ApplyEffect() {
    world().log().Info("No Effect!");
}

void PowerupBase::RemoveEffect() {
    world().log().Info("No Effect!");
}

void PowerupBase::Attach(GameObject& thisPlayer, GameObject& thisButton) const {
    const ComponentType* own = type();
    const ComponentType* button = typeUI();
    if (!own || !button) {
        world().log().Error("PowerupBase: a power-up class that is not registered cannot attach");
        return;
    }
    own->create(thisPlayer);
    button->create(thisButton);
}

void PowerupBase::Update() {
    const float step = world().time().deltaTime;
    if (effectTimer > 0.0f) {
        effectTimer -= step;
        if (effectTimer <= 0.0f) RemoveEffect();
        // The frame that ends the effect leaves the cool-down untouched. An effect of 5 s and a
        // cool-down of 10 s thus block for about 15 s.
        return;
    }
    if (coolDownTimer > 0.0f) coolDownTimer -= step;
}

}  // namespace calcora
