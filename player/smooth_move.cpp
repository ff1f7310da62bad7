/*
 * Raises an object toward a fixed height by a share of the remaining way per step.
 */
#include "player/smooth_move.h"

#include <algorithm>

#include "flow/pref_keys.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr float kRiseHeight = 20.0f;

}  // namespace

void SmoothMove::Start() {
    const glm::vec3 p = transform().position();
    destination = {p.x, kRiseHeight, p.z};
}

void SmoothMove::FixedUpdate() {
    World& w = world();
    if (w.prefs().GetInt(keys::kWait) != 0) return;
    const glm::vec3 p = transform().position();
    // At 0.02 seconds a step the share is 0.1 * 0.02 = 0.002; the clamp prevents overshooting.
    transform().SetPosition(
        glm::mix(p, destination, std::clamp(speed * w.time().deltaTime, 0.0f, 1.0f)));
}

}  // namespace calcora
