/*
 * Colour sums without any state, meant to be chained: ambient into arriving light, then the floor,
 * then the final colour.
 */
#include "platform/surface_light.h"

#include <algorithm>

namespace calcora {

glm::vec3 AmbientLight(const glm::vec3& sunColor) {
    // The factor runs from 0.45 without sun to 1.0 at length 1.
    return glm::vec3(0.36f, 0.38f, 0.45f) * (0.45f + 0.55f * std::min(1.0f, glm::length(sunColor)));
}

glm::vec3 SurfaceLight(const Material& material, const glm::vec3& arriving, float normalY) {
    return glm::max(arriving, glm::vec3(material.leastLight * std::max(normalY, 0.0f)));
}

glm::vec3 LitColor(const Material& material, const glm::vec3& light) {
    return glm::clamp(glm::vec3(material.color) * light + glm::vec3(material.emission), 0.0f, 1.0f);
}

}  // namespace calcora
