#pragma once

#include <cstdint>
#include <random>

namespace calcora {

// The random source of one World. Whole-number ranges exclude the upper end; real ranges
// include both ends.
class Random {
  public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // A seed that differs from launch to launch: the system's random source, mixed with the
    // clock in case that source is a fixed sequence on this system.
    static uint64_t FreshSeed();

    // A whole number in [min, max); min itself when the range is empty.
    int Range(int min, int max);
    // A real number in [min, max]; min itself when max < min.
    float Range(float min, float max);
    // A real number in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace calcora
