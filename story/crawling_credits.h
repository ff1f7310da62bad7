#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class Animator;
class GameObject;

// The credits: while they run the menu's bars and buttons are hidden, the bird flaps and the
// wall of text rises (its mover holds while "Wait" is set); three seconds after the text has
// risen far enough the menu music comes back, the menu parts show again and the credits close.
class CrawlingCredits : public Behaviour {
  public:
    // The text's local height at which the credits hold and then end.
    static constexpr float kTopHeight = 14.4f;
    static constexpr float kEndDelay = 3.0f;
    // Where the text waits, out of sight, while the credits do not run.
    static constexpr glm::vec3 kParked{0.0f, -200.0f, 0.0f};

    void Start() override;
    void Update() override;

    void setCrawlingToTrue();
    // Stops the credits and puts the text back at its start.
    void setCrawlingToFalse();
    Routine EndSequence(float seconds);

    bool crawling = false;

    // Set in the scene.
    Ref<GameObject> walloftext;
    Ref<GameObject> topBar, bottomBar, settingsBar, characterObject, playObject, multiObject,
        privacyPolicyObject;
    Ref<Animator> animBird;

  private:
    void ShowMenuParts(bool shown);
    glm::vec3 vStartPos{0.0f};
};

}  // namespace calcora
