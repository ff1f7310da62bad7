#pragma once

#include <glm/glm.hpp>

namespace calcora {

// A node of the route search, and the permanent node every cube keeps for its cell.
struct AstarNode {
    int nTotalScore = 0;      // f = g + h
    int nScoreFromStart = 0;  // g: moves from the search start (the tapped cell)
    int nScoreToEnd = 0;      // h: Manhattan distance to the search end (the player's cell)
    glm::vec2 vGridArrayCoords{0.0f};
    glm::vec2 vParentGridArrayCoords{0.0f};
    AstarNode* oParentNode = nullptr;
    bool bIsWalkable = false;
};

}  // namespace calcora
