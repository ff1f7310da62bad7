#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "progress/animation_curve.h"

namespace calcora {

// The prize wheel of the daily reward. The coins of each segment and the easing curves of a
// spin are content: set by the scene, or read from the text asset `segmentsAsset`
// (assets/wheel.json: {"segments": [coins, ...], "curves": [[[time, value], ...], ...]}).
class WheelController : public Behaviour {
  public:
    std::vector<int32_t> rewardList;
    std::vector<AnimationCurve> animationCurves;
    std::string segmentsAsset = "wheel";

    bool spinning = false;
    float angle = 0.0f;  // degrees per segment
    float randomTime = 0.0f;
    int rewardNumber = 0;
    int32_t reward = 0;  // coins of the last spin; 0 while none is waiting

    void Awake() override;

    // Starts a spin (ignored while one runs); when it ends, `reward` holds the coins won.
    void Spin();
    int32_t Reward() const { return reward; }
    void Set(int32_t value) { reward = value; }
    // Reads the wheel content; false (logged) when the text is not usable, leaving the lists.
    bool ReadContent(const std::string& text);

  private:
    Routine Spinning(float duration, float targetAngle, AnimationCurve curve);
};

}  // namespace calcora
