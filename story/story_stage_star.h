#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Button;
class Image;
class StoryAnnotation;

// The colour of a stage marker: by the stage's stars while it may be played, orange when closed.
glm::vec4 MarkerColour(int stars, bool usable);

// One marker light's pulse, a fixed step per frame: down by 0.0045 to 0, then up by 0.006 to 0.6.
struct MarkerPulse {
    float intensity = 0.0f;
    bool increase = false;
    bool decrease = false;
    void Step();
};

// The marker of a stage on the stage-select page: its colour, the glow that pulses while the
// stage is open, and the path to the next stage, coloured by whether that one is open.
class StoryStageStar : public Behaviour {
  public:
    void Start() override;
    void Update() override;

    // Set in the scene.
    Ref<StoryAnnotation> annotation;  // the same stage's stars
    Ref<Button> button;
    Ref<Image> image;
    Ref<Image> light;             // the marker's glow: its colour and, as alpha, its intensity
    float lightIntensity = 0.6f;  // the scene's value, where the pulse starts
    Ref<Button> ConnectToMe;      // the next stage's button, or none
    Ref<Image> line;              // the path drawn to it
    glm::vec4 Locked{0.35f, 0.33f, 0.38f, 1.0f};
    glm::vec4 Unlocked{1.0f, 0.86f, 0.35f, 1.0f};

    const MarkerPulse& pulse() const { return pulse_; }

  private:
    void ShowLight();
    MarkerPulse pulse_;
    glm::vec3 lightColour_{1.0f};
};

}  // namespace calcora
