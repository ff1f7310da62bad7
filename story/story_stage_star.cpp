/*
 * Colours one stage marker and its path at Start, then pulses the glow's alpha frame by frame.
 * Start reads the button states and noOfStars once, so both must be set before it; later changes
 * are not followed.
 */
#include "story/story_stage_star.h"

#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "story/story_annotation.h"

namespace calcora {

glm::vec4 MarkerColour(int stars, bool usable) {
    if (!usable) return {1.0f, 0.4f, 0.1f, 1.0f};
    if (stars == 3) return {0.0f, 1.0f, 1.0f, 1.0f};
    if (stars == 1 || stars == 2) return {0.0f, 1.0f, 0.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void MarkerPulse::Step() {
    if (decrease) {
        if (intensity <= 0.0f) {
            decrease = false;
            increase = true;
        } else {
            intensity -= 0.0045f;
        }
    }
    if (increase) {
        if (intensity >= 0.6f) {
            increase = false;
            decrease = true;
        } else {
            intensity += 0.006f;
        }
    }
}

void StoryStageStar::Start() {
    const Button* own = button.get();
    const bool usable = own && own->interactable;
    const StoryAnnotation* stage = annotation.get();
    const glm::vec4 colour = MarkerColour(stage ? stage->noOfStars : 0, usable);
    if (Image* marker = image.get()) marker->color = colour;
    pulse_.intensity = usable ? lightIntensity : 0.0f;
    pulse_.decrease = usable;
    lightColour_ = glm::vec3(colour);
    ShowLight();
    if (Image* path = line.get()) {
        const Button* next = ConnectToMe.get();
        path->color = next && next->interactable ? Unlocked : Locked;
    }
}

void StoryStageStar::Update() {
    pulse_.Step();
    ShowLight();
}

void StoryStageStar::ShowLight() {
    if (Image* glow = light.get()) glow->color = glm::vec4(lightColour_, pulse_.intensity);
}

}  // namespace calcora
