#pragma once

#include <vector>

namespace calcora {

// An easing curve given by points (time, value), times rising; between points the value moves
// in a straight line, outside them it holds the end value. With no points it is the identity.
class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;

  private:
    std::vector<Key> keys_;
};

}  // namespace calcora
