#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>

#include "platform/camera.h"

namespace calcora {

class GameObject;
class World;

// The story section's canvas: a page of eight stage markers for each difficulty station, each
// page pinned to its station in the set, and the stage-select logic over the 24 of them.
// A tap on a stage marker: its chapter (0 to 2) and its stage within the chapter (0 to 7).
using StageChoice = std::function<void(int difficulty, int stage)>;

// The three chapter cards centred at `centre` of `parent`, each with its eight stage markers
// joined by their paths, and on `parent` the stage-select logic over the 24 of them (the
// markers follow "NewLevel" again each time `parent` is shown). Returns the cards, Easy first.
std::array<GameObject*, 3> BuildStageCards(World& world, GameObject* parent, glm::vec2 centre,
                                           const StageChoice& choose);

GameObject* BuildStoryPage(World& world, Camera* camera, const std::array<glm::vec3, 3>& stations);

}  // namespace calcora
