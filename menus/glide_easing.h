#pragma once

#include <algorithm>

namespace calcora {

// How far a glide of the hub has come: elapsed over duration (elapsed held to the duration),
// eased so that it starts and ends at rest, p³ × (p × (6p − 15) + 10).
inline float GlideProgress(float elapsed, float duration) {
    const float p = duration > 0.0f ? std::clamp(elapsed, 0.0f, duration) / duration : 1.0f;
    return p * p * p * (p * (6.0f * p - 15.0f) + 10.0f);
}

}  // namespace calcora
