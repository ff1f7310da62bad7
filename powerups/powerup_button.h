#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class PowerupBase;

// What the twelve power-up buttons share. The button's object carries an Image (whose colour
// and fill show the power-up's state), a Button (pressed to use the power-up) and at least two
// children, the second of which holds the countdown Text. Each concrete button works on the
// component of its own power-up class on the player.
class PowerupButton : public Behaviour {
  public:
    static constexpr glm::vec4 kEffectColor{0.0f, 0.75f, 0.0f, 1.0f};
    static constexpr glm::vec4 kReadyColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCoolDownColor{1.0f, 0.5f, 0.0f, 1.0f};

    // Binds Activate to the button's click and finds the player by its tag.
    void Start() override;
    // Shows whether the power-up's effect runs, it is ready, or it cools down.
    void Update() override;

    // Uses the power-up, unless it is still blocked; a use counts for the power-up daily task.
    void Activate();

    // This button's power-up on the player; nullptr before Start or when the player lacks it.
    PowerupBase* Powerup() const;

  protected:
    virtual PowerupBase* PowerupOn(const GameObject& player) const = 0;
    // Whether the fill follows the effect's time left while it runs.
    virtual bool FillsDuringEffect() const { return true; }

  private:
    Ref<GameObject> Player;
};

}  // namespace calcora
