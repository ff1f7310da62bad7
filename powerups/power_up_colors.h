#pragma once

#include <glm/glm.hpp>

namespace calcora {

// Colours of the power-up shop's buttons and price texts.
inline constexpr glm::vec4 kPowerUpRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kPowerUpGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kPowerUpWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace calcora
