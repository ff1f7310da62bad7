/*
 * Draws uniform whole and real numbers from one engine and makes fresh seeds for it.
 */
#include "platform/random.h"

#include <chrono>

namespace calcora {

uint64_t Random::FreshSeed() {
    std::random_device device;
    const uint64_t drawn = (static_cast<uint64_t>(device()) << 32) ^ device();
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return drawn ^ static_cast<uint64_t>(now);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(engine_));
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // Draw on a fine integer lattice so that both ends can come out.
    constexpr uint32_t kSteps = 1u << 24;
    // Both 0 and 2^24 can be drawn, so t runs from 0 to exactly 1; in Range(2, 6) a draw of 2^23
    // gives 4.
    std::uniform_int_distribution<uint32_t> dist(0, kSteps);
    const float t = static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace calcora
