#pragma once

#include <glm/glm.hpp>

#include "platform/resources.h"

namespace calcora {

// How a flat face is lit, in numbers that tests can hold against what a player must read; the
// mesh shader works the same sums.

// The light from all round: it fades with the sun, to under half of it in the dark.
glm::vec3 AmbientLight(const glm::vec3& sunColor);

// The light on a face of `material` whose normal points `normalY` up, when `arriving` reaches it
// (ambient and sun), kept at the material's least light on faces turned up. Lamps add to it.
glm::vec3 SurfaceLight(const Material& material, const glm::vec3& arriving, float normalY);

// The face's colour under that light, before fog and the interface's veil.
glm::vec3 LitColor(const Material& material, const glm::vec3& light);

}  // namespace calcora
