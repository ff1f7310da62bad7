#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"

namespace calcora {

// A message on a text object that fades out and then hides itself.
class FadeAwayScript : public Behaviour {
  public:
    float speed = 1.0f;                       // alpha lost per second of game time
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};  // the colour the message is shown in
    bool b_StartFading = false;

    // Shows the text in the colour, opaque, and lets it fade at the speed.
    void ONText(const std::string& str, float fadeSpeed, const glm::vec4& textColor);

    void OnEnable() override { b_StartFading = true; }
    void OnDisable() override { b_StartFading = false; }
    void Update() override;
};

}  // namespace calcora
