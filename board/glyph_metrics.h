#pragma once

namespace calcora {

// Sizes of the character models at scale 1, shared by the meshes and the layouts that place
// them on a cube: a layout can keep models apart only if it knows how wide they are.
namespace glyph {
inline constexpr float kHeight = 0.8f;
// A digit, and a minus within a number.
inline constexpr float kDigitWidth = 0.34f;
// The decimal point, a round dot on the digits' baseline.
inline constexpr float kPointDiameter = 0.2f;
inline constexpr float kBarThickness = 0.1f;
inline constexpr float kBarLength = 0.64f;
}  // namespace glyph

}  // namespace calcora
