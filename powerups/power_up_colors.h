#pragma once

#include <glm/glm.hpp>

namespace calcora {

// Colours of the power-up shop's buttons and price texts: deep enough that a price reads on
// the shop's cream card (4.5:1).
inline constexpr glm::vec4 kPowerUpRed{0.78f, 0.10f, 0.10f, 1.0f};
inline constexpr glm::vec4 kPowerUpGreen{0.0f, 0.46f, 0.16f, 1.0f};
inline constexpr glm::vec4 kPowerUpWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace calcora
