#pragma once

namespace calcora {

// Frame and game time of one World. Game time advances by the frame time multiplied by the
// time scale; a scale of 0 freezes game time (and all that waits on it) while frames go on.
struct Time {
    float deltaTime = 0.0f;          // game seconds of this frame (the fixed step inside one)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // game seconds since the World started
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A long frame is cut to this much game time, and catch-up stops after this many fixed steps:
    // after a stall the game slows down instead of freezing in physics.
    float maximumDeltaTime = 1.0f / 3.0f;
    int maximumFixedSteps = 8;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace calcora
